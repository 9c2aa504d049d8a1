// UI draw order: pieces join their key's draw call only when nothing of another key lies between.
#include <gtest/gtest.h>

#include "frontend/ui/UiBatcher.h"

using frontend::OrderForBatching;
using frontend::UiPiece;

namespace {

UiPiece Piece(int mode, float x, float y, float w = 10, float h = 10) {
  UiPiece p;
  p.key.mode = mode;
  p.xMin = x, p.yMin = y, p.xMax = x + w, p.yMax = y + h;
  return p;
}

// How many draw calls an order makes.
int Calls(const std::vector<UiPiece>& pieces, const std::vector<std::size_t>& order) {
  int calls = 0;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (i == 0 || !(pieces[order[i]].key == pieces[order[i - 1]].key)) ++calls;
  return calls;
}

// Whether every pair that overlaps keeps its original order.
bool KeepsOverlapOrder(const std::vector<UiPiece>& pieces, const std::vector<std::size_t>& order) {
  std::vector<std::size_t> position(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) position[order[i]] = i;
  for (std::size_t a = 0; a < pieces.size(); ++a)
    for (std::size_t b = a + 1; b < pieces.size(); ++b) {
      const UiPiece &p = pieces[a], &q = pieces[b];
      const bool overlap = p.xMin < q.xMax && q.xMin < p.xMax && p.yMin < q.yMax && q.yMin < p.yMax;
      if (overlap && position[a] > position[b]) return false;
    }
  return true;
}

TEST(UiBatcher, PanelsAndTheirLabelsSideBySideNeedTwoCalls) {
  // Four buttons in a row, each a panel (plain) with a label (glyphs) on it.
  std::vector<UiPiece> pieces;
  for (int i = 0; i < 4; ++i) {
    pieces.push_back(Piece(2, 100.0f * i, 0, 80, 30));
    pieces.push_back(Piece(1, 100.0f * i + 10, 5, 60, 20));
  }
  const auto order = OrderForBatching(pieces);
  EXPECT_EQ(Calls(pieces, order), 2);
  EXPECT_TRUE(KeepsOverlapOrder(pieces, order));
}

TEST(UiBatcher, AnOverlapOfAnotherKeyKeepsThePiecesApart) {
  // Text, a panel over it, then more text over the panel: three calls, in that order.
  const std::vector<UiPiece> pieces{Piece(1, 0, 0), Piece(2, 5, 5), Piece(1, 8, 8)};
  const auto order = OrderForBatching(pieces);
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2}));
}

TEST(UiBatcher, ClippingIsPartOfTheKey) {
  std::vector<UiPiece> pieces{Piece(2, 0, 0), Piece(2, 20, 0)};
  pieces[1].key.clipped = true;
  pieces[1].key.clip = engine::Rect(0, 0, 100, 100);
  EXPECT_EQ(Calls(pieces, OrderForBatching(pieces)), 2);
  pieces[0].key = pieces[1].key;
  EXPECT_EQ(Calls(pieces, OrderForBatching(pieces)), 1);
}

TEST(UiBatcher, ManyInterleavedPiecesKeepEveryOverlapInOrder) {
  // A deterministic jumble of overlapping pieces of three keys.
  std::vector<UiPiece> pieces;
  unsigned seed = 7;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int i = 0; i < 200; ++i)
    pieces.push_back(Piece(static_cast<int>(next() % 3), static_cast<float>(next() % 300),
                           static_cast<float>(next() % 200), 5.0f + static_cast<float>(next() % 40),
                           5.0f + static_cast<float>(next() % 40)));
  const auto order = OrderForBatching(pieces);
  ASSERT_EQ(order.size(), pieces.size());
  EXPECT_TRUE(KeepsOverlapOrder(pieces, order));
  EXPECT_LT(Calls(pieces, order), 200);
}

}  // namespace

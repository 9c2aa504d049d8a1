/*
 * Keeps one 32-bit mask per layer, where bit b of row a says that the pair collides. Writes change
 * both mirrored bits, so a query reads one row whichever way round the pair is given.
 */
#pragma once
// Which of the 32 layers collide with which; symmetric, everything collides by default.
#include <array>
#include <cstdint>

namespace engine {

class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  LayerMatrix() { masks_.fill(0xFFFFFFFFu); }

  void IgnoreLayerCollision(int a, int b, bool ignore = true) {
    if (!Valid(a) || !Valid(b)) return;
    if (ignore) {
      // Ignoring 8 and 9 clears 0x200 in row 8 and 0x100 in row 9.
      masks_[a] &= ~Bit(b);
      masks_[b] &= ~Bit(a);
    } else {
      masks_[a] |= Bit(b);
      masks_[b] |= Bit(a);
    }
  }
  // An invalid index gives false here and in Collide, so neither is simply the negation of the
  // other.
  bool GetIgnoreLayerCollision(int a, int b) const { return Valid(a) && Valid(b) && (masks_[a] & Bit(b)) == 0; }
  bool Collide(int a, int b) const { return Valid(a) && Valid(b) && (masks_[a] & Bit(b)) != 0; }
  // Layers that collide with `layer`, as a mask.
  std::uint32_t CollisionMask(int layer) const { return Valid(layer) ? masks_[layer] : 0u; }
  void Reset() { masks_.fill(0xFFFFFFFFu); }

  bool operator==(const LayerMatrix& o) const { return masks_ == o.masks_; }

  static constexpr bool Valid(int layer) { return layer >= 0 && layer < kLayers; }
  static constexpr std::uint32_t Bit(int layer) { return Valid(layer) ? (1u << layer) : 0u; }

 private:
  std::array<std::uint32_t, kLayers> masks_{};
};

}  // namespace engine

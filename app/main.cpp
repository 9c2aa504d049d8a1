#include <cstdio>

int main() {
  std::puts("gamingclub " GC_VERSION);
  return 0;
}

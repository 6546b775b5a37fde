#include <cstdio>

int main() {
  std::puts("tollivex: not built yet");
  return 0;
}

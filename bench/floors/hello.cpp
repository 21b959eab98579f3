// The floor of a process start: a C++ program that does nothing but print a line, built with the
// flags and the C++ library the program is built with. What dishaim's start costs beyond this is
// its own.
#include <iostream>

int main() {
    std::cout << "hello, world\n";
    return 0;
}

// The SDL driver's clipboard from outside: each line read from standard
// input (UTF-8) goes to the clipboard, "set" is printed when it is there;
// at the end of the input the driver closes, as at the program's exit.
#include <cstdio>
#include <iostream>
#include <string>

#include "win16/drivers/sdl/sdl_driver.h"

int main() {
    std::string error;
    auto driver = std::make_unique<win16::SdlDriver>();
    if (!driver->open(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        driver->setClipboardText(line);
        // Back through the driver: what the program reads is what it set.
        const auto text = driver->clipboardText();
        std::printf("%s\n", text && *text == line ? "set" : "lost");
        std::fflush(stdout);
    }
    driver.reset();
    std::printf("closed\n");
    return 0;
}

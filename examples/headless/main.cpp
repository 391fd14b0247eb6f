// dez-headless TEMPLATE OUT.jpg [PHOTO...]: the photos go into the template's placeholders in
// order, and the card is written as a JPEG at its own size, marked 300 DPI.
#include <cstdio>
#include <dez/core.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: dez-headless TEMPLATE OUT.jpg [PHOTO...]\n");
        return 2;
    }
    const std::vector<std::string> photos(argv + 3, argv + argc);

    dez::Template card;
    dez::Status status = card.Open(argv[1]);
    if (status)
        status = card.PlacePhotos(photos);
    if (status)
        status = card.Export(argv[2], {}, 300);
    if (!status) {
        std::fprintf(stderr, "dez-headless: %s\n", status.error.c_str());
        return 1;
    }
    const dez::Header header = card.header();
    std::printf("%s: %d x %d at 300 DPI\n", argv[2], header.size.width, header.size.height);
    return 0;
}

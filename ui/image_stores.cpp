// image_stores.cpp -- the three full-screen image stores and their allocation.
#include "ui/image_stores.h"

#include <new>

#include "platform/console.h"

namespace {

// The three stores start as null with capacity 0, which CaptureRect refuses, until
// AllocateImageStores gives each a block of its own.
uint8_t* AllocateStore(int bytes) {
    // With nothrow a failed allocation returns null, so it can be raised as the program's own
    // error; the trailing () zeroes the block.
    uint8_t* store = new (std::nothrow) uint8_t[bytes]();
    if (store == nullptr) RaiseError(ERROR_OUT_OF_MEMORY);
    return store;
}

}  // namespace

ScreenImage BackgroundImage = {nullptr, 0};
ScreenImage ScratchImage = {nullptr, 0};
ScreenImage ScreenSnapshot = {nullptr, 0};

void AllocateImageStores() {
    BackgroundImage = {AllocateStore(FULL_IMAGE_BYTES), FULL_IMAGE_BYTES};
    ScratchImage = {AllocateStore(FULL_IMAGE_BYTES), FULL_IMAGE_BYTES};
    ScreenSnapshot = {AllocateStore(FULL_IMAGE_BYTES), FULL_IMAGE_BYTES};
}

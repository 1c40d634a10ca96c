#pragma once
// For tests only; the game never includes this.
//
// A test that must know how often an image is decoded (a picture read once
// and handed on, not read again by name) puts its own call here: it is told
// of every image DecodeImage or LoadImageFile decoded.
namespace platform {

struct Image;

// Called with each image decoded, on the thread that decoded it.
using ImageDecodedCall = void (*)(const Image& image);

// Puts `call` in place (nullptr: none). Set while one thread runs.
void SetImageDecodedForTests(ImageDecodedCall call);

}  // namespace platform

#pragma once
// Chooses what the process-wide resource image set holds for the life of
// the object, and puts the test program's own set back afterwards.

#include <windows.h>

class ImageSetChoice {
public:
    enum Kind {
        kOurs,     // the test program's image set
        kNone,     // no text resource at all
        kFallback, // a library whose only text resource is not an image set
        kDemo,     // the tab demo's own set, read from the demo beside the tests
    };

    explicit ImageSetChoice(Kind kind);
    ~ImageSetChoice();

    ImageSetChoice(const ImageSetChoice&) = delete;
    ImageSetChoice& operator=(const ImageSetChoice&) = delete;

private:
    HMODULE m_hModule = nullptr;
};

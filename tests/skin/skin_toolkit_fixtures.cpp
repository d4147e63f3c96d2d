// The toolkit tests' off-screen canvas and PNG builder, built into this
// test program too.
#include "tests/toolkit/canvas.cpp"
#include "tests/toolkit/png_fixture.cpp"

// Marks the C entry points the host binds by name; everything else stays hidden so that
// the two libraries never bind to each other's copies of the shared frame code.
#pragma once

#define PRAXO_EXPORT extern "C" __attribute__((visibility("default")))

// The glTF parser compiled into the fuzz target, so that libFuzzer sees its branches too (the system
// library is not instrumented). Pictures are never decoded by the loader, so no image code is built.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

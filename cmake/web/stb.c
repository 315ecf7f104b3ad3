/* The stb functions the desktop takes from Debian's libstb, compiled for the web build from the
   same package's headers. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

/* x_grab <out.png> [window id]
 *     Saves the whole X screen (or one window) of $DISPLAY as a PNG file.
 * x_grab --pixels <window id> <x> <y> [<x> <y>...]
 *     Prints the colour of each given pixel of the window, one "r g b" line
 *     each, in the order given. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

/* Finds the mask's lowest set bit, then scales the field to 0..255. For a mask of 0xF800, the
   shift is 11 and max is 31, so a field of 31 gives 255. A zero mask returns 0 before the bit
   search, which would otherwise never end. */
static int channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  unsigned long max = mask >> shift;
  return (int)(((pixel & mask) >> shift) * 255 / max);
}

static void rgb_of(XImage* image, int x, int y, unsigned char* out) {
  unsigned long pixel = XGetPixel(image, x, y);
  out[0] = (unsigned char)channel(pixel, image->red_mask);
  out[1] = (unsigned char)channel(pixel, image->green_mask);
  out[2] = (unsigned char)channel(pixel, image->blue_mask);
}

/* Out-of-range coordinates move to the nearest edge: -5 becomes 0, and 1000 in an 800-pixel width
   becomes 799. */
static int clamp(long v, int size) { return v < 0 ? 0 : (v >= size ? size - 1 : (int)v); }

static int print_pixels(XImage* image, int count, char** coordinates) {
  /* Coordinates are read in (x, y) pairs; main only lets an even count through. */
  for (int i = 0; i + 1 < count; i += 2) {
    unsigned char c[3];
    rgb_of(image, clamp(strtol(coordinates[i], NULL, 10), image->width),
           clamp(strtol(coordinates[i + 1], NULL, 10), image->height), c);
    printf("%d %d %d\n", c[0], c[1], c[2]);
  }
  return 0;
}

static int write_png(XImage* image, const char* file) {
  int width = image->width, height = image->height;
  /* Packed RGB rows with a stride of width * 3 bytes, matching the stride passed to
     stbi_write_png. */
  unsigned char* rgb = malloc((size_t)width * (size_t)height * 3);
  if (!rgb) return 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) rgb_of(image, x, y, rgb + ((size_t)y * (size_t)width + (size_t)x) * 3);
  int ok = stbi_write_png(file, width, height, 3, rgb, width * 3);
  free(rgb);
  if (!ok) {
    fprintf(stderr, "x_grab: %s could not be written\n", file);
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  const int pixels = argc > 1 && strcmp(argv[1], "--pixels") == 0;
  /* --pixels needs a window id and at least one pair, so argc must be at least 5 and argc - 3
     even; "x_grab --pixels 0x1 10 20" gives argc 5 and one pair. */
  if (argc < 2 || (pixels && (argc < 5 || (argc - 3) % 2 != 0))) {
    fprintf(stderr, "usage: x_grab <out.png> [window id]\n"
                    "       x_grab --pixels <window id> <x> <y> [<x> <y>...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "x_grab: cannot open the display\n");
    return 1;
  }
  /* Base 0 accepts both hex ids such as 0x3a00007 and decimal; in --pixels mode argv[2] is always
     the window id. */
  Window window = argc > 2 ? (Window)strtoul(argv[2], NULL, 0) : DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    fprintf(stderr, "x_grab: no such window\n");
    return 1;
  }
  /* Reads the whole window from its origin at its current size. */
  XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                            (unsigned)attributes.height, AllPlanes, ZPixmap);
  if (!image) {
    fprintf(stderr, "x_grab: the image could not be read\n");
    return 1;
  }
  /* Either path returns its status only after the image and the display connection have been
     released. */
  int status = pixels ? print_pixels(image, argc - 3, argv + 3) : write_png(image, argv[1]);
  XDestroyImage(image);
  XCloseDisplay(display);
  return status;
}

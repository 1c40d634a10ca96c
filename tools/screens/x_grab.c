/* x_grab <out.png> [window id]
 * Saves the whole X screen (or one window) of $DISPLAY as a PNG file. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

static int channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  unsigned long max = mask >> shift;
  return (int)(((pixel & mask) >> shift) * 255 / max);
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: x_grab <out.png> [window id]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "x_grab: cannot open the display\n");
    return 1;
  }
  Window window = argc > 2 ? (Window)strtoul(argv[2], NULL, 0) : DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    fprintf(stderr, "x_grab: no such window\n");
    return 1;
  }
  XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                            (unsigned)attributes.height, AllPlanes, ZPixmap);
  if (!image) {
    fprintf(stderr, "x_grab: the image could not be read\n");
    return 1;
  }
  int width = image->width, height = image->height;
  unsigned char* rgb = malloc((size_t)width * (size_t)height * 3);
  if (!rgb) return 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      unsigned char* out = rgb + ((size_t)y * (size_t)width + (size_t)x) * 3;
      out[0] = (unsigned char)channel(pixel, image->red_mask);
      out[1] = (unsigned char)channel(pixel, image->green_mask);
      out[2] = (unsigned char)channel(pixel, image->blue_mask);
    }
  }
  int ok = stbi_write_png(argv[1], width, height, 3, rgb, width * 3);
  free(rgb);
  XDestroyImage(image);
  XCloseDisplay(display);
  if (!ok) {
    fprintf(stderr, "x_grab: %s could not be written\n", argv[1]);
    return 1;
  }
  return 0;
}

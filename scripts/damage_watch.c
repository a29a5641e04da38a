// Watches what is drawn into one X window for a while and tells which boxes were repainted how
// often: the damage of every frame GTK draws for the page (its repaint area, not only what moved).
//   cc -O2 -o damage_watch scripts/damage_watch.c -lX11 -lXdamage -lXfixes
//   damage_watch WINDOW_ID SECONDS
// Prints the frames a second (one frame = the rectangles of one drawing, joined when they come
// within 2 ms of each other), the pixels repainted a second, and the boxes most often repainted.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct {
  int x, y, w, h;
  long count;
} Box;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static int by_count(const void* a, const void* b) {
  long d = ((const Box*)b)->count - ((const Box*)a)->count;
  return d > 0 ? 1 : d < 0 ? -1 : 0;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s WINDOW_ID SECONDS\n", argv[0]);
    return 2;
  }
  Window window = strtoul(argv[1], NULL, 0);
  double seconds = atof(argv[2]);
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  int event_base, error_base;
  if (!XDamageQueryExtension(display, &event_base, &error_base)) return 1;
  XDamageCreate(display, window, XDamageReportRawRectangles);
  XSync(display, False);

  enum { MAX_BOXES = 4096 };
  static Box boxes[MAX_BOXES];
  int kinds = 0;
  long frames = 0, rects = 0;
  double pixels = 0, last = 0;
  int fd = ConnectionNumber(display);
  double start = now(), end = start + seconds;
  while (now() < end) {
    if (!XPending(display)) {
      struct pollfd p = {fd, POLLIN, 0};
      poll(&p, 1, 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != event_base + XDamageNotify) continue;
    XDamageNotifyEvent* d = (XDamageNotifyEvent*)&event;
    double t = now();
    if (t - last > 0.002) frames++;
    last = t;
    rects++;
    pixels += (double)d->area.width * d->area.height;
    int i = 0;
    while (i < kinds && !(boxes[i].x == d->area.x && boxes[i].y == d->area.y && boxes[i].w == d->area.width &&
                          boxes[i].h == d->area.height))
      i++;
    if (i == kinds && kinds < MAX_BOXES) boxes[kinds++] = (Box){d->area.x, d->area.y, d->area.width, d->area.height, 0};
    if (i < kinds) boxes[i].count++;
  }
  double elapsed = now() - start;
  qsort(boxes, kinds, sizeof *boxes, by_count);
  printf("frames/s %.1f  rects/s %.1f  pixels/s %.0f\n", frames / elapsed, rects / elapsed, pixels / elapsed);
  for (int i = 0; i < kinds && i < 12; i++)
    printf("  %dx%d+%d+%d  %.1f/s\n", boxes[i].w, boxes[i].h, boxes[i].x, boxes[i].y, boxes[i].count / elapsed);
  XCloseDisplay(display);
  return 0;
}

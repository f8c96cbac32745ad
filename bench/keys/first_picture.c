// Loaded into a program with LD_PRELOAD by scripts/measure.sh: it writes to the file
// FIRST_PICTURE_LOG the wall-clock time (nanoseconds since the epoch) at which the program sends
// the X server its first picture of at least FIRST_PICTURE_PIXELS pixels, that is the first paint
// of a window filling most of the screen. So the start-up can be measured to the moment the main
// window's picture leaves the program, not only to the moment the window is mapped.
#define _GNU_SOURCE
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "picture_hooks.h"

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static int written;

static void picture_sent(unsigned width, unsigned height)
{
    const char* least = getenv("FIRST_PICTURE_PIXELS");
    if ((double)width * height < (least ? atof(least) : 1.0))
        return;
    pthread_mutex_lock(&lock);
    if (!written) {
        written = 1;
        struct timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        FILE* log = fopen(getenv("FIRST_PICTURE_LOG"), "w");
        if (log) {
            fprintf(log, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
            fclose(log);
        }
    }
    pthread_mutex_unlock(&lock);
}

// Loaded into a program with LD_PRELOAD by scripts/measure.sh: it writes to the file
// FIRST_PICTURE_LOG the wall-clock time (nanoseconds since the epoch) at which the program sends
// the X server its first picture of at least FIRST_PICTURE_PIXELS pixels, that is the first paint
// of a window filling most of the screen. So the start-up can be measured to the moment the main
// window's picture leaves the program, not only to the moment the window is mapped.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct {
    unsigned int sequence;
} cookie;

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static int written;

static void note_picture(unsigned width, unsigned height)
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

// The X libraries come with the toolkit's platform plugin, which is opened after the program
// starts and keeps its libraries to itself, so they are looked up in the library itself when the
// next one in line does not have them.
static void* real_function(const char* name, const char* library)
{
    void* function = dlsym(RTLD_NEXT, name);
    if (!function) {
        void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        if (handle)
            function = dlsym(handle, name);
    }
    if (!function)
        abort();
    return function;
}

// The toolkit sends a window's pixels through shared memory when the server offers it, else in
// the request itself; each is passed on unchanged.
cookie xcb_shm_put_image(void* c, uint32_t drawable, uint32_t gc, uint16_t total_width,
                         uint16_t total_height, uint16_t src_x, uint16_t src_y, uint16_t src_width,
                         uint16_t src_height, int16_t dst_x, int16_t dst_y, uint8_t depth,
                         uint8_t format, uint8_t send_event, uint32_t shmseg, uint32_t offset)
{
    static cookie (*real)(void*, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t,
                          uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t,
                          uint32_t, uint32_t);
    if (!real)
        real = (cookie(*)(void*, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t,
                          uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t,
                          uint32_t, uint32_t))real_function("xcb_shm_put_image", "libxcb-shm.so.0");
    cookie sent = real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width,
                       src_height, dst_x, dst_y, depth, format, send_event, shmseg, offset);
    note_picture(src_width, src_height);
    return sent;
}

cookie xcb_put_image(void* c, uint8_t format, uint32_t drawable, uint32_t gc, uint16_t width,
                     uint16_t height, int16_t dst_x, int16_t dst_y, uint8_t left_pad,
                     uint8_t depth, uint32_t data_len, const uint8_t* data)
{
    static cookie (*real)(void*, uint8_t, uint32_t, uint32_t, uint16_t, uint16_t, int16_t,
                          int16_t, uint8_t, uint8_t, uint32_t, const uint8_t*);
    if (!real)
        real = (cookie(*)(void*, uint8_t, uint32_t, uint32_t, uint16_t, uint16_t, int16_t,
                          int16_t, uint8_t, uint8_t, uint32_t, const uint8_t*))
            real_function("xcb_put_image", "libxcb.so.1");
    cookie sent = real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth,
                       data_len, data);
    note_picture(width, height);
    return sent;
}

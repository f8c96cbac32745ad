// Loaded into the program with LD_PRELOAD by scripts/measure-keys.sh: it notes the moment the X
// connection hands a key press to the program (whichever thread reads it) and writes to the file
// KEYS_LOG names, in microseconds since then, "sound <us>" at the next start of a sound source and
// "picture <us>" for the last picture the program sent to the X server before the next key. So it
// measures the program's own path from a key to its sound and to its picture, without the X
// server's or the sound output's part.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kKeyPress = 2, kSendEventBit = 0x80 };

typedef struct {
    uint8_t response_type;
} event_head;

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static double key_seen_us;
static int key_pending;
static double last_picture_us;  // since the key, of the last picture sent after it; 0 for none

static double now_us(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

static void write_line(const char* what, double us)
{
    FILE* log = fopen(getenv("KEYS_LOG"), "a");
    if (log) {
        fprintf(log, "%s %.1f\n", what, us);
        fclose(log);
    }
}

// Called with the lock held: the last key's picture is complete once the next key comes.
static void finish_picture(void)
{
    if (last_picture_us > 0)
        write_line("picture", last_picture_us);
    last_picture_us = 0;
}

static void* note_key(void* event)
{
    if (event && (((event_head*)event)->response_type & ~kSendEventBit) == kKeyPress) {
        pthread_mutex_lock(&lock);
        finish_picture();
        key_seen_us = now_us();
        key_pending = 1;
        pthread_mutex_unlock(&lock);
    }
    return event;
}

static void note_picture(void)
{
    pthread_mutex_lock(&lock);
    if (key_seen_us > 0)
        last_picture_us = now_us() - key_seen_us;
    pthread_mutex_unlock(&lock);
}

// The toolkit sends a window's pixels through shared memory when the server offers it, else in
// the request itself; both are the picture leaving the program. Each is passed on unchanged.
typedef struct {
    unsigned int sequence;
} cookie;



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

#define PASS_EVENTS_THROUGH(name)                                                                  \
    void* name(void* connection)                                                                   \
    {                                                                                              \
        static void* (*real)(void*);                                                               \
        if (!real)                                                                                 \
            real = (void* (*)(void*))real_function(#name, "libxcb.so.1");                           \
        return note_key(real(connection));                                                         \
    }

PASS_EVENTS_THROUGH(xcb_wait_for_event)
PASS_EVENTS_THROUGH(xcb_poll_for_event)
PASS_EVENTS_THROUGH(xcb_poll_for_queued_event)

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
    note_picture();
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height,
                dst_x, dst_y, depth, format, send_event, shmseg, offset);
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
    note_picture();
    return real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len,
                data);
}

void alSourcePlay(unsigned int source)
{
    static void (*real)(unsigned int);
    if (!real)
        real = (void (*)(unsigned int))dlsym(RTLD_NEXT, "alSourcePlay");
    pthread_mutex_lock(&lock);
    if (key_pending) {
        key_pending = 0;
        write_line("sound", now_us() - key_seen_us);
    }
    pthread_mutex_unlock(&lock);
    real(source);
}

// Loaded into the program with LD_PRELOAD by scripts/measure-keys.sh: it notes the moment the X
// connection hands a key press to the program (whichever thread reads it) and writes to the file
// KEYS_LOG names, in microseconds since then, "sound <us>" at the next start of a sound source and
// "picture <us>" for the last picture the program sent to the X server before the next key. So it
// measures the program's own path from a key to its sound and to its picture, without the X
// server's or the sound output's part.
#define _GNU_SOURCE
#include <pthread.h>
#include <stdio.h>
#include <time.h>

#include "picture_hooks.h"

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

static void picture_sent(unsigned width, unsigned height)
{
    (void)width;
    (void)height;
    pthread_mutex_lock(&lock);
    if (key_seen_us > 0)
        last_picture_us = now_us() - key_seen_us;
    pthread_mutex_unlock(&lock);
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

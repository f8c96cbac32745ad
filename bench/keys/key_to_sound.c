// Loaded into the program with LD_PRELOAD by scripts/measure-keys.sh: it notes the moment the X
// connection hands a key press to the program (whichever thread reads it) and writes, at the next
// start of a sound source, the microseconds since then to the file KEYS_LOG names. So it measures
// the program's own path from a key to its sound, without the X server or the sound output.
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

static double now_us(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

static void* note_key(void* event)
{
    if (event && (((event_head*)event)->response_type & ~kSendEventBit) == kKeyPress) {
        pthread_mutex_lock(&lock);
        key_seen_us = now_us();
        key_pending = 1;
        pthread_mutex_unlock(&lock);
    }
    return event;
}

#define PASS_EVENTS_THROUGH(name)                                                                  \
    void* name(void* connection)                                                                   \
    {                                                                                              \
        static void* (*real)(void*);                                                               \
        if (!real)                                                                                 \
            real = (void* (*)(void*))dlsym(RTLD_NEXT, #name);                                      \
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
        FILE* log = fopen(getenv("KEYS_LOG"), "a");
        if (log) {
            fprintf(log, "%.1f\n", now_us() - key_seen_us);
            fclose(log);
        }
    }
    pthread_mutex_unlock(&lock);
    real(source);
}

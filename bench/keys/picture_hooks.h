// The two calls through which the toolkit sends a window's pixels to the X server, taken over by
// a library loaded with LD_PRELOAD: shared memory when the server offers it, else the request
// itself. Each tells the including file's picture_sent(width, height) first, then is passed on
// unchanged. Included by one source file of each library only.
#include <dlfcn.h>
#include <stdint.h>
#include <stdlib.h>

static void picture_sent(unsigned width, unsigned height);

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

cookie xcb_shm_put_image(void* c, uint32_t drawable, uint32_t gc, uint16_t total_width,
                         uint16_t total_height, uint16_t src_x, uint16_t src_y, uint16_t src_width,
                         uint16_t src_height, int16_t dst_x, int16_t dst_y, uint8_t depth,
                         uint8_t format, uint8_t send_event, uint32_t shmseg, uint32_t offset)
{
    static cookie (*real)(void*, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t,
                          uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t, uint32_t,
                          uint32_t);
    if (!real)
        real = (cookie(*)(void*, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t,
                          uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t, uint32_t,
                          uint32_t))real_function("xcb_shm_put_image", "libxcb-shm.so.0");
    picture_sent(src_width, src_height);
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height,
                dst_x, dst_y, depth, format, send_event, shmseg, offset);
}

cookie xcb_put_image(void* c, uint8_t format, uint32_t drawable, uint32_t gc, uint16_t width,
                     uint16_t height, int16_t dst_x, int16_t dst_y, uint8_t left_pad, uint8_t depth,
                     uint32_t data_len, const uint8_t* data)
{
    static cookie (*real)(void*, uint8_t, uint32_t, uint32_t, uint16_t, uint16_t, int16_t, int16_t,
                          uint8_t, uint8_t, uint32_t, const uint8_t*);
    if (!real)
        real = (cookie(*)(void*, uint8_t, uint32_t, uint32_t, uint16_t, uint16_t, int16_t, int16_t,
                          uint8_t, uint8_t, uint32_t, const uint8_t*))real_function("xcb_put_image",
                                                                                    "libxcb.so.1");
    picture_sent(width, height);
    return real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len,
                data);
}

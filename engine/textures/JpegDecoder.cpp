#include "engine/textures/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace engine {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return:
// it jumps back to decodeJpeg with the message kept.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void errorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void quietMessage(j_common_ptr, int) {}  // warnings on damaged but readable data

}  // namespace

bool decodeJpeg(const uint8_t* data, size_t size, int maxSide, std::vector<uint8_t>& rgba, int& width, int& height,
                std::string& why) {
    // Only plain data lives between setjmp and the jump back: no destructor is skipped.
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = errorExit;
    err.base.emit_message = quietMessage;
    volatile bool tooLarge = false;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        why = err.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (static_cast<long>(info.image_width) > maxSide || static_cast<long>(info.image_height) > maxSide) {
        tooLarge = true;
    } else {
        info.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        width = static_cast<int>(info.output_width);
        height = static_cast<int>(info.output_height);
        rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = rgba.data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(width) * 4;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    const unsigned long w = info.image_width, h = info.image_height;
    jpeg_destroy_decompress(&info);
    if (tooLarge) {
        char text[96];
        std::snprintf(text, sizeof text, "%lu x %lu is larger than %d x %d", w, h, maxSide, maxSide);
        why = text;
        return false;
    }
    return true;
}

}  // namespace engine

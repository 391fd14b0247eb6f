// The HEIF library (see heif_library.h), built as libdez-heif.so.0.
#include "gfx/heif_library.h"

#include <libheif/heif.h>

#include <cstdio>
#include <memory>

namespace {

// Owns the libheif context, the primary image handle and the decoded image of one opened file. The
// destructor releases each part only when it is set, image first and context last, so a partly
// opened file can be deleted. The alpha flag chooses between RGBA and RGB when decoding.
struct HeifFile {
    heif_context* context = nullptr;
    heif_image_handle* handle = nullptr;
    heif_image* image = nullptr;
    bool alpha = false;
    ~HeifFile() {
        if (image)
            heif_image_release(image);
        if (handle)
            heif_image_handle_release(handle);
        if (context)
            heif_context_free(context);
    }
};

// snprintf truncates the reason to the caller's buffer and terminates it. A null reason becomes
// "unknown error", and a null buffer or a zero size writes nothing.
void Tell(const char* reason, char* error, std::size_t error_size) {
    if (error && error_size > 0)
        std::snprintf(error, error_size, "%s", reason ? reason : "unknown error");
}

// True only when the nclx profile is read without error and its primaries are SMPTE EG 432-1, the
// primaries of Display P3. The profile is freed whenever it was allocated.
bool DisplayP3(const heif_image_handle* handle) {
    heif_color_profile_nclx* nclx = nullptr;
    const heif_error error = heif_image_handle_get_nclx_color_profile(handle, &nclx);
    // A profile with values libheif does not know comes back with an error, allocated all the
    // same.
    const bool p3 = error.code == heif_error_Ok && nclx &&
                    nclx->color_primaries == heif_color_primaries_SMPTE_EG_432_1;
    if (nclx)
        heif_nclx_color_profile_free(nclx);
    return p3;
}

}  // namespace

extern "C" {

// Needs at least 12 bytes, and only those 12 are checked. A HEIF file that libheif marks
// unsupported still counts, so it is later refused with libheif's reason instead of being taken
// for another format. Returns 1 or 0.
__attribute__((visibility("default"))) int dez_heif_looks_like(const unsigned char* bytes,
                                                               std::size_t size) {
    if (size < 12)
        return 0;
    const heif_filetype_result type = heif_check_filetype(bytes, 12);
    return type == heif_filetype_yes_supported || type == heif_filetype_yes_unsupported;
}

// Returns an owning pointer to a HeifFile that must be passed to dez_heif_close. On every failure
// the unique_ptr deletes the partial file and null is returned. The bytes are read without
// copying, so they must stay valid until the file is closed.
__attribute__((visibility("default"))) void* dez_heif_open(const unsigned char* bytes,
                                                           std::size_t size, int max_side,
                                                           DezHeifHeader* header, char* error,
                                                           std::size_t error_size) {
    auto file = std::make_unique<HeifFile>();
    file->context = heif_context_alloc();
    if (!file->context) {
        Tell("out of memory", error, error_size);
        return nullptr;
    }
    // max_side caps the image size libheif will accept, so larger pictures fail here with
    // libheif's message.
    heif_context_set_maximum_image_size_limit(file->context, max_side);
    heif_error failure =
        heif_context_read_from_memory_without_copy(file->context, bytes, size, nullptr);
    // The handle is fetched only after a successful read, so a single check reports whichever step
    // failed.
    if (failure.code == heif_error_Ok)
        failure = heif_context_get_primary_image_handle(file->context, &file->handle);
    if (failure.code != heif_error_Ok) {
        Tell(failure.message, error, error_size);
        return nullptr;
    }
    // The header is written only on success; after a failure it is left untouched.
    header->width = heif_image_handle_get_width(file->handle);
    header->height = heif_image_handle_get_height(file->handle);
    file->alpha = heif_image_handle_has_alpha_channel(file->handle) != 0;
    header->alpha = file->alpha;
    header->display_p3 = DisplayP3(file->handle);
    return file.release();
}

// Works in two calls. The first, with capacity 0, returns the size; the second, with a buffer of
// that size, fills it. For a 3144-byte profile both calls return 3144. A size above capacity is
// returned without writing. The result is 0 when the file has no ICC-type profile (for instance
// nclx only) or when the read fails.
__attribute__((visibility("default"))) std::size_t dez_heif_icc(void* opened, unsigned char* out,
                                                                std::size_t capacity) {
    const heif_image_handle* handle = static_cast<HeifFile*>(opened)->handle;
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return 0;
    const std::size_t size = heif_image_handle_get_raw_color_profile_size(handle);
    if (size == 0 || size > capacity)
        return size;
    return heif_image_handle_get_raw_color_profile(handle, out).code == heif_error_Ok ? size : 0;
}

__attribute__((visibility("default"))) std::size_t dez_heif_exif(void* opened, unsigned char* out,
                                                                 std::size_t capacity) {
    const heif_image_handle* handle = static_cast<HeifFile*>(opened)->handle;
    heif_item_id id = 0;
    // Only the first Exif block is taken; a file without one gives 0.
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) != 1)
        return 0;
    const std::size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size == 0 || size > capacity)
        return size;
    return heif_image_handle_get_metadata(handle, id, out).code == heif_error_Ok ? size : 0;
}

// Decodes into interleaved 8-bit RGB, with RGBA when the file has alpha, and reduces HDR to 8 bits
// so each sample is one byte. The returned pixels belong to file.image and stay valid until
// dez_heif_close.
__attribute__((visibility("default"))) int dez_heif_decode(void* opened,
                                                           const unsigned char** pixels,
                                                           int* width, int* height, int* stride,
                                                           char* error, std::size_t error_size) {
    HeifFile& file = *static_cast<HeifFile*>(opened);
    const std::unique_ptr<heif_decoding_options, void (*)(heif_decoding_options*)> options(
        heif_decoding_options_alloc(), heif_decoding_options_free);
    if (!options) {
        Tell("out of memory", error, error_size);
        return 0;
    }
    options->convert_hdr_to_8bit = 1;
    const heif_error failure = heif_decode_image(
        file.handle, &file.image, heif_colorspace_RGB,
        file.alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
    // A failure leaves no image, and libheif's message goes to the caller.
    if (failure.code != heif_error_Ok || !file.image) {
        Tell(failure.message, error, error_size);
        return 0;
    }
    *pixels = heif_image_get_plane_readonly(file.image, heif_channel_interleaved, stride);
    *width = heif_image_get_width(file.image, heif_channel_interleaved);
    *height = heif_image_get_height(file.image, heif_channel_interleaved);
    return 1;
}

// Deleting the file runs the HeifFile destructor, which releases the image, handle and context.
__attribute__((visibility("default"))) void dez_heif_close(void* opened) {
    delete static_cast<HeifFile*>(opened);
}

}  // extern "C"

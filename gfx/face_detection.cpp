#include "gfx/face_detection.h"

#include <algorithm>
#include <cmath>

#include "gfx/bitmap_data.h"

#ifdef DEZ_FACE_MODEL
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <mutex>
#endif

#ifdef DEZ_FACE_MODEL

namespace {

// The detector's window, the smallest face it takes, in pixels.
constexpr int kDetectorWindow = 24;
// The search runs on a grey copy whose short side is this long, reduced or enlarged, so that a
// picture gives the same faces whatever size it was decoded at: faces down to a tenth of the
// short side are found.
constexpr int kSearchShortSide = 10 * kDetectorWindow;
// A very long picture is reduced further, to keep the search bounded.
constexpr int kSearchLongSide = 4 * kSearchShortSide;

// The model is a file of another package: it may have gone since the build.
bool ModelReadable() {
    static const bool readable = !cv::CascadeClassifier(DEZ_FACE_MODEL).empty();
    return readable;
}

}  // namespace

bool FaceDetectionBuiltIn() {
    return ModelReadable();
}

std::string FaceDetectionSummary() {
    if (!ModelReadable())
        return std::string("face-aware placement: not available (the face model ") +
               DEZ_FACE_MODEL + " cannot be read)";
    return std::string("face-aware placement: OpenCV ") + CV_VERSION + ", model " +
           DEZ_FACE_MODEL;
}

std::vector<FaceBox> FindFaces(const Bitmap& picture) {
    static std::once_flag one_thread;
    // One thread inside the detector: batch runs decode in parallel already, and a single
    // thread gives the same faces in the same order every time.
    std::call_once(one_thread, [] { cv::setNumThreads(1); });
    thread_local cv::CascadeClassifier detector(DEZ_FACE_MODEL);
    if (detector.empty())
        return {};
    const QImage& image = ImageOf(picture);
    if (image.isNull())
        return {};
    // Bitmaps hold 32-bit pixels, blue first in memory.
    const cv::Mat pixels(image.height(), image.width(), CV_8UC4,
                         const_cast<uchar*>(image.constBits()), std::size_t(image.bytesPerLine()));
    cv::Mat grey;
    cv::cvtColor(pixels, grey, cv::COLOR_BGRA2GRAY);
    const double scale =
        std::min(double(kSearchShortSide) / std::min(image.width(), image.height()),
                 double(kSearchLongSide) / std::max(image.width(), image.height()));
    cv::Mat search;
    cv::resize(grey, search,
               cv::Size(std::max(1, int(std::lround(image.width() * scale))),
                        std::max(1, int(std::lround(image.height() * scale)))),
               0, 0, scale < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
    cv::equalizeHist(search, search);
    std::vector<cv::Rect> found;
    // Sizes a fifth apart: the detector takes faces within about a tenth of its window.
    detector.detectMultiScale(search, found, 1.2, 3, 0, cv::Size(kDetectorWindow, kDetectorWindow));
    std::vector<FaceBox> faces;
    const double back = double(image.width()) / search.cols;
    for (const cv::Rect& r : found)
        faces.push_back({r.x * back, r.y * back, r.width * back, r.height * back});
    std::sort(faces.begin(), faces.end(), [](const FaceBox& a, const FaceBox& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return faces;
}

#else

bool FaceDetectionBuiltIn() {
    return false;
}

std::string FaceDetectionSummary() {
    return "face-aware placement: not built in (OpenCV's face detector was not found)";
}

std::vector<FaceBox> FindFaces(const Bitmap&) {
    return {};
}

#endif

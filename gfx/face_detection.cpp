#include "gfx/face_detection.h"

#include <algorithm>

#include "gfx/bitmap_data.h"

#ifdef DEZ_FACE_MODEL
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <mutex>
#endif

namespace {

[[maybe_unused]] constexpr int kSearchSide = 480;

}  // namespace

#ifdef DEZ_FACE_MODEL

bool FaceDetectionBuiltIn() {
    return true;
}

std::string FaceDetectionSummary() {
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
    const double scale =
        std::min(1.0, double(kSearchSide) / std::max(image.width(), image.height()));
    QImage grey = (scale < 1.0 ? image.scaled(std::max(1, int(image.width() * scale)),
                                              std::max(1, int(image.height() * scale)),
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               : image)
                      .convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull())
        return {};
    const cv::Mat wrapped(grey.height(), grey.width(), CV_8UC1, grey.bits(),
                          std::size_t(grey.bytesPerLine()));
    cv::Mat equalised;
    cv::equalizeHist(wrapped, equalised);
    const int smallest = std::max(24, std::min(grey.width(), grey.height()) / 12);
    std::vector<cv::Rect> found;
    detector.detectMultiScale(equalised, found, 1.05, 5, 0, cv::Size(smallest, smallest));
    std::vector<FaceBox> faces;
    const double back = double(image.width()) / grey.width();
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

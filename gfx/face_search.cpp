// The face search module (see face_search.h), built as libdez-faces.so.0.
#include "gfx/face_search.h"

#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The detector's window, the smallest face it takes, in pixels.
constexpr int kDetectorWindow = 24;
// The search runs on a grey copy whose short side is this long, reduced or enlarged, so that a
// picture gives the same faces whatever size it was decoded at: faces down to a tenth of the
// short side are found.
constexpr int kSearchShortSide = 10 * kDetectorWindow;
// A very long picture is reduced further, to keep the search bounded.
constexpr int kSearchLongSide = 4 * kSearchShortSide;

// The detector of the calling thread: it keeps state while it searches, so each thread has its
// own, read from the model file on the thread's first use.
cv::CascadeClassifier& ThreadDetector() {
    thread_local cv::CascadeClassifier detector(DEZ_FACE_MODEL);
    return detector;
}

}  // namespace

extern "C" {

// Answered by the asking thread's own detector, which then serves its searches too.
__attribute__((visibility("default"))) int dez_face_model_readable() {
    static const bool readable = !ThreadDetector().empty();
    return readable;
}

__attribute__((visibility("default"))) const char* dez_face_detector_name() {
    static const std::string name =
        std::string("OpenCV ") + CV_VERSION + ", model " + DEZ_FACE_MODEL;
    return name.c_str();
}

__attribute__((visibility("default"))) int dez_find_faces(const unsigned char* pixels, int width,
                                                          int height, int stride,
                                                          DezFaceRect* faces, int capacity) {
    static std::once_flag one_thread;
    // One thread inside the detector: batch runs decode in parallel already.
    std::call_once(one_thread, [] { cv::setNumThreads(1); });
    cv::CascadeClassifier& detector = ThreadDetector();
    if (detector.empty())
        return -1;
    if (width <= 0 || height <= 0)
        return 0;
    const cv::Mat bgra(height, width, CV_8UC4, const_cast<unsigned char*>(pixels),
                       std::size_t(stride));
    cv::Mat grey;
    cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
    const double scale = std::min(double(kSearchShortSide) / std::min(width, height),
                                  double(kSearchLongSide) / std::max(width, height));
    cv::Mat search;
    cv::resize(grey, search,
               cv::Size(std::max(1, int(std::lround(width * scale))),
                        std::max(1, int(std::lround(height * scale)))),
               0, 0, scale < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
    cv::equalizeHist(search, search);
    std::vector<cv::Rect> found;
    // Sizes a fifth apart: the detector takes faces within about a tenth of its window.
    detector.detectMultiScale(search, found, 1.2, 3, 0, cv::Size(kDetectorWindow, kDetectorWindow));
    const double back = double(width) / search.cols;
    const int written = std::min(int(found.size()), std::max(capacity, 0));
    for (int i = 0; i < written; ++i) {
        const cv::Rect& r = found[std::size_t(i)];
        faces[i] = {r.x * back, r.y * back, r.width * back, r.height * back};
    }
    return int(found.size());
}

}  // extern "C"

// The face search module (see face_search.h), built as libdez-faces.so.0.
#include "gfx/face_search.h"

#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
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

// A detector keeps state while it searches, so each search borrows one of its own: from those
// earlier searches gave back, or read from the model file. (Not one per thread: the leak
// checker of sanitizer builds cannot walk the thread-local storage of a loaded library.)
class BorrowedDetector {
public:
    BorrowedDetector() {
        const std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            detector_ = std::move(idle_.back());
            idle_.pop_back();
        }
        if (!detector_)
            detector_ = std::make_unique<cv::CascadeClassifier>(DEZ_FACE_MODEL);
    }
    ~BorrowedDetector() {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(detector_));
    }
    BorrowedDetector(const BorrowedDetector&) = delete;
    BorrowedDetector& operator=(const BorrowedDetector&) = delete;

    cv::CascadeClassifier& operator*() const { return *detector_; }

private:
    std::unique_ptr<cv::CascadeClassifier> detector_;
    static inline std::mutex mutex_;
    static inline std::vector<std::unique_ptr<cv::CascadeClassifier>> idle_;
};

}  // namespace

extern "C" {

// Answered by reading a detector, which then serves the first search.
__attribute__((visibility("default"))) int dez_face_model_readable() {
    static const bool readable = !(*BorrowedDetector()).empty();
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
    const BorrowedDetector borrowed;
    cv::CascadeClassifier& detector = *borrowed;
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

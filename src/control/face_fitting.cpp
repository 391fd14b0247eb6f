// Face-aware placement of photos: a setting of the template, stored with it.
#include "control/div_ivuv_private.h"
#include "gfx/face_detection.h"

bool CDivIvuv::SetFitFaces(bool on) {
    if (on && !FaceDetectionBuiltIn())
        return false;
    project_->fit_faces = on;
    return true;
}

bool CDivIvuv::GetFitFaces() {
    return project_->fit_faces;
}

// The automation methods that place, align, turn and size the selected items, the template's
// size and the item property dialog.
#include "control/div_ivuv.h"

bool CDivIvuv::MoveItem(int nMoveType) {
    project_->MoveItem(nMoveType);
    Repaint();
    return true;
}

bool CDivIvuv::AlignItems(int alignType) {
    project_->AlignItems(alignType);
    Repaint();
    return true;
}

bool CDivIvuv::SetBorderProp(int width, int heigth, int bgColor, int bOnePhotoFit) {
    project_->SetBorderProp(width, heigth, COLORREF(bgColor), bOnePhotoFit);
    Repaint();
    return true;
}

bool CDivIvuv::GetBorderProp(int& width, int& height, int& color, int& bOnePhotoFit) {
    COLORREF c = 0;
    project_->GetBorderProp(width, height, c, bOnePhotoFit);
    color = int(c);
    return true;
}

bool CDivIvuv::ItemProp() {
    project_->ShowItemProperties();
    return true;
}

bool CDivIvuv::Rotate(int angle) {
    project_->Rotate(angle);
    return true;
}

bool CDivIvuv::Zoom(int flag) {
    project_->Zoom(flag);
    return true;
}

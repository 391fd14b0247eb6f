// The language of the control's texts: its own Chinese table, or the English pack.
#include <QFile>

#include "control/div_ivuv_private.h"
#include "files/language_pack.h"

void CDivIvuv::SetLan(int LanType) {
    d_->language = LanType;
    // The project never points at a table that is about to go.
    project_->strings = &StringTable::Chinese();
    d_->language_pack.reset();
    if (LanType == 1) {
        std::optional<StringTable> pack = LoadLanguagePack(
            QFile::encodeName(d_->app_folder).toStdString() + '/' + kLanguagePackFile);
        if (pack) {
            d_->language_pack = std::make_unique<StringTable>(std::move(*pack));
            project_->strings = d_->language_pack.get();
        }
    }
    windows_->LanguageChanged();
}

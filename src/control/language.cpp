// The language of the control's texts: its own Chinese table, or the English pack.
#include "control/div_ivuv_private.h"
#include "control/language_pack.h"

void CDivIvuv::SetLan(int LanType) {
    d_->language = LanType;
    // The project never points at a table that is about to go.
    project_->strings = &StringTable::Chinese();
    d_->language_pack.reset();
    if (LanType == 1) {
        std::optional<StringTable> pack =
            LoadLanguagePack(d_->app_folder + QLatin1Char('/') + QLatin1String(kLanguagePackFile));
        if (pack) {
            d_->language_pack = std::make_unique<StringTable>(std::move(*pack));
            project_->strings = d_->language_pack.get();
        }
    }
    windows_->LanguageChanged();
}

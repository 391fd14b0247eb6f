// The language of the control's texts: its own Chinese table, or the English pack.
#include "control/div_ivuv.h"
#include "control/language_pack.h"

void CDivIvuv::SetLan(int LanType) {
    language_ = LanType;
    // The project never points at a table that is about to go.
    project_->strings = &StringTable::Chinese();
    language_pack_.reset();
    if (LanType == 1) {
        std::optional<StringTable> pack =
            LoadLanguagePack(app_folder_ + QLatin1Char('/') + QLatin1String(kLanguagePackFile));
        if (pack) {
            language_pack_ = std::make_unique<StringTable>(std::move(*pack));
            project_->strings = language_pack_.get();
        }
    }
    windows_->LanguageChanged();
}

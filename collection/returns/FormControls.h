// State of the return form's controls that the readers drive, without widgets: the layout
// radio group and the import progress bar. A screen binds its widgets to these.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace praxo {

// Radio group "Layout do Arquivo": the item index decides which layout a reader reads.
struct TRadioGroup {
    QStringList Items;
    int ItemIndex = -1;  // -1: no item chosen
    bool Enabled = false;
};

// Progress bar of an import: the reader sets the maximum to the file's line count and
// steps the position once per line read.
class TProgressBar {
public:
    int Position() const { return position_; }
    int Max() const { return max_; }
    bool Visible = false;

    void SetPosition(int position) {
        position_ = position;
        changed();
    }
    void SetMax(int max) {
        max_ = max;
        changed();
    }
    void StepBy(int delta) { SetPosition(position_ + delta); }

    // Called after every change (a screen repaints its bar here).
    std::function<void(int position, int max)> OnChange;
    // The form's own watch of the reading: a new file starts at 0, the last line reaches max.
    std::function<void(int position, int max)> AoMudarLeitura;

private:
    void changed() {
        if (AoMudarLeitura)
            AoMudarLeitura(position_, max_);
        if (OnChange)
            OnChange(position_, max_);
    }
    int position_ = 0;
    int max_ = 0;
};

} // namespace praxo

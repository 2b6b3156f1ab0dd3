// A data-aware edit that can take only a number as it is typed, and check a Brazilian tax
// number (an individual's CPF or a company's CNPJ) by its check digits when the user
// leaves it. An invalid number is reported, not blocked: the field still gets the text.
#pragma once

#include "DataControls.h"

namespace praxo {

class TkvDBEdit : public TDBEdit {
    Q_OBJECT
public:
    enum class TTipo { Normal, Cpf, Cnpj };

    // The edit's options, as the form sets them.
    class TQuarlend {
    public:
        explicit TQuarlend(TkvDBEdit* owner) : owner_(owner) {}
        bool Number = false;      // numeric typing
        TTipo Types = TTipo::Normal;
        bool Validate = false;    // check the tax number on exit
        // Copies Types and Number (Validate stays).
        void Assign(const TQuarlend& source);
        static bool ValidaCNPJ(const QString& S);
        static bool ValidaCPF(const QString& S);
        TkvDBEdit* Owner() const { return owner_; }

    private:
        TkvDBEdit* owner_;
    };

    TkvDBEdit(Dataset& dataset, QString fieldName, QWidget* parent = nullptr);
    TQuarlend QuarlendOptions{this};

    // What leaving the edit checks: false when the tax number was refused (the warning is
    // shown, the text selected and the focus kept).
    bool ValidaSaida();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace praxo

// The tables behind PageRules: one per bank tab, each a list of kind rows and of per-kind
// toggles, in the order the engine applies them.
#pragma once

#include "PageRules.h"

#include <optional>

#include <vector>

namespace praxo::modality::tables {

enum class Payee { Unchanged, Both, Name, None };
enum class Caption { Fixed, ListText, TaxListText };  // Santander's captions follow its list

struct KindRow {
    QStringList kinds;
    QString page;                       // the one visible sub-page; empty: sub-pages unchanged
    Payee payee = Payee::Unchanged;
    bool setPanels = false;             // the bank's tax panels: `panels` shown, the others hidden
    QStringList panels;                 // short names ("DataExercicio" ...)
    QString exercicio;                  // the exercise label's caption
    bool grid = false;
    bool fgts = false;                  // boleto page, tax page and FGTS panel by PAGAMENTO_FGTS
    QString taxLayout;
    QString caption;                    // the shown sub-page's caption
    Caption captionKind = Caption::Fixed;
    QList<QPair<QString, QString>> writes;          // column := text, every change
    QList<QPair<QString, QString>> writesOnInsert;  // column := text, a new row only
    QMap<QString, bool> show;
    QMap<QString, bool> enable;
};

// After the kind rows, for every kind: the control is enabled (or visible) exactly when the
// kind is among `kinds` (onlyFor) or is not (unless).
struct Toggle {
    QStringList names;
    QStringList kinds;
    bool onlyFor = false;
    bool visibility = false;
};

struct BankPages {
    QString tab;
    QString pageControl;
    QString suffix;
    QStringList subpages;
    QString payeeName, payeeDoc;        // the payee-name panel and the payee-document panel
    QStringList taxPanels;
    std::vector<KindRow> rows;
    std::vector<Toggle> toggles;
};

const BankPages* PagesOf(int bank, const QString& leiautePagfor);

} // namespace praxo::modality::tables

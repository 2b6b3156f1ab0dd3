// The company's returns still pending, opened from the return list's notice; a double
// click takes the list to that return's bank and day.
#pragma once

#include "forms/base/TCF_EntryGrid7.h"

namespace praxo {

class TDBGrid;
class TF_ArquivoRetorno;

class TF_ArquivoRetornoAtencao : public TCF_EntryGrid7 {
    Q_OBJECT
public:
    explicit TF_ArquivoRetornoAtencao(TF_ArquivoRetorno& lista, QWidget* parent = nullptr);
    ~TF_ArquivoRetornoAtencao() override;

    TDBGrid* grdAtencaoTV;
    void FormShow() override;
    void grdAtencaoTVDblClick();

private:
    TF_ArquivoRetorno& lista_;
    int colunas_ = 0;
};

} // namespace praxo

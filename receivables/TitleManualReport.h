// The single-title report "Título a Receber Manual": every register the title points at
// by code and name, its dates, amounts and updated value, on one page. The approval flow
// keeps it as a PDF with the title.
#pragma once

#include "forms/base/PagedReport.h"

#include <QDate>
#include <QImage>
#include <QVariantMap>

#include <optional>

namespace praxo {

class Session;

class TitleManualReport : public PagedReport {
public:
    // The report row of title `chave` of a company the user may see, with the updated
    // value at `hoje`; nothing when there is no such title.
    static std::optional<QVariantMap> LeDados(Session& session, double chave, const QDate& hoje);

    QVariantMap Dados;      // columns of the report row, lower-case names
    QString Usuario;        // "Usuário: " + the database user
    QImage Logotipo;

    int Paginas() const override { return Dados.isEmpty() ? 0 : 1; }
    QPageLayout::Orientation Orientacao() const override { return QPageLayout::Portrait; }
    QString Titulo() const override { return QStringLiteral("Título a Receber Manual"); }
    void PintaPagina(QPainter& p, int pagina) const override;
};

} // namespace praxo

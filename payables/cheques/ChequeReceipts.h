// Payment receipts of cheques: one receipt per cheque and title description, with the
// sums of the payments, the cheque's value in words, what it pays, place and date and the
// payee's signature block; two receipts to an A4 page, in Courier New.
#pragma once

#include "forms/base/PagedReport.h"

#include <QDate>
#include <QString>

#include <vector>

namespace praxo {
class Session;
}

namespace praxo::cheque {

struct Recibo {
    qint64 movimento = 0;
    QString documento;
    QDate data;
    double valorBruto = 0, acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0, valorLiquido = 0;
    double liquido = 0;  // the cheque's own value
    QString razaoSocial, endereco, uf, cidade, cgc;
    QString razaoSocialEmpresa, cidadeEmpresa;
    QString relacaoTitulos, nomeBanco;
};

// The receipts of the movements of the account, for the company, ordered by document and
// date. With obrigatorioBancoPagar only titles with a bank count.
std::vector<Recibo> LeRecibos(Session& session, const std::vector<qint64>& movimentos, qint64 conta, int empresa);

// The texts QRBand1BeforePrint fills: "SÃO PAULO, 05 de MARÇO de 2026" and the words.
QString LocalDataRecibo(const Recibo& r);
QString ImportanciaRecibo(const Recibo& r);

class TF_Recibo_Cheque : public PagedReport {
public:
    explicit TF_Recibo_Cheque(std::vector<Recibo> recibos) : recibos_(std::move(recibos)) {}
    int Paginas() const override { return int((recibos_.size() + 1) / 2); }
    QPageLayout::Orientation Orientacao() const override { return QPageLayout::Portrait; }
    QString Titulo() const override { return QStringLiteral("Recibos"); }
    void PintaPagina(QPainter& p, int pagina) const override;
    const std::vector<Recibo>& Recibos() const { return recibos_; }

private:
    void pintaRecibo(QPainter& p, const Recibo& r, int topo) const;
    std::vector<Recibo> recibos_;
};

} // namespace praxo::cheque

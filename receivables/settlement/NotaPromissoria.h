// The promissory note ("NOTA PROMISSÓRIA"), one per title, on its own paper of 210.1 ×
// 137.6 mm: the due date and the amount in figures and in words (each sentence filled with
// " *" to the end of its two lines), payee, issuer and place, and the settled titles the note
// stands for.
#pragma once

#include "LiquidacaoDados.h"

#include "forms/base/PagedReport.h"

#include <QDate>
#include <QString>

#include <vector>

namespace praxo {
class Session;
}

namespace praxo::liquidacao {

struct TituloDaNota {
    QString numero;
    Centavos valor = 0, liquido = 0;
};

struct DadosNota {
    qint64 titulo = 0;
    QDate vencimento;
    QString numero;
    Centavos valor = 0;
    QString razaoEmpresa, cgcEmpresa, cidadeUf;
    QString razaoCliente, cgcCliente, rgCliente, enderecoCliente;
    QString dataEmissao;  // "CITY/UF, DD/MM/YYYY"
    std::vector<TituloDaNota> titulos;
};

// The notes of the titles, in the order of the keys; a title without client or company gives none.
std::vector<DadosNota> CarregaNotas(Session& session, const std::vector<qint64>& chaves);
// The note of a new title not yet written (the conversion dialog prints it before OK).
DadosNota DadosNotaDoNovoTitulo(Session& session, const NovoTitulo& titulo);

QString NomeMes(int mes);  // "Janeiro" ... "Dezembro"
// "cinco dia(s) do mês de Março do ano de dois mil e vinte e seis"
QString FraseVencimento(const QDate& vencimento);
// The sentence over two lines of the given width: the words wrapped at word boundaries,
// each line filled with " *" beyond its end (the painter cuts the surplus).
std::pair<QString, QString> DuasLinhas(const QString& frase, const QFont& fonte, int largura);

class NotaPromissoria : public PagedReport {
public:
    explicit NotaPromissoria(std::vector<DadosNota> notas);
    int Paginas() const override { return int(notas_.size()); }
    QPageLayout::Orientation Orientacao() const override { return QPageLayout::Portrait; }
    QString Titulo() const override { return QStringLiteral("Nota Promissória"); }
    QPageSize Papel() const override;
    void PintaPagina(QPainter& p, int pagina) const override;
    // The PDF with the form's exact paper (the writer rounds it to whole points).
    bool ExportaPdf(const QString& caminho) const override;
    const std::vector<DadosNota>& Notas() const { return notas_; }

private:
    std::vector<DadosNota> notas_;
};

// Shows the notes in the report preview (print, PDF).
void MostraNota(const NotaPromissoria& nota);

} // namespace praxo::liquidacao

// The boleto printouts on pre-printed forms: the host passes a dataset of titles and its
// text printer; one loop prints every member's page per title, numbers the boletos upward
// from the first row's "numero_primeiro_boleto" and marks each title printed. The members
// differ only in their page set-up and their table of items, registered by export name.
#pragma once

#include "platform/TextPrinter.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace praxo {
class Dataset;
class Session;
}

namespace praxo::pagamento {

// What an item of a title's page reads: the row, the boleto number, the invoice block.
class BoletoContexto {
public:
    BoletoContexto(Dataset& linha, double numero, std::function<QString()> faturas)
        : linha_(linha), numero_(numero), faturas_(std::move(faturas)) {}
    QString Texto(const char* campo) const;
    double Numero(const char* campo) const;
    double NumeroBoleto() const { return numero_; }
    // "Nota Fiscal: " and the title's invoice numbers; empty when there is none or the
    // company keeps no cooperative code. Read once per title, on first use.
    const QString& Faturas();

private:
    Dataset& linha_;
    double numero_;
    std::function<QString()> faturas_;
    std::optional<QString> faturasLidas_;
};

enum class Alinhamento { Coluna, DireitaAntes };  // starts at the column / ends before it

struct ItemBoleto {
    int linha;
    int coluna;
    Alinhamento alinhamento;
    FontesTexto fontes;
    // The text; nullopt leaves the item out of this page.
    std::optional<QString> (*conteudo)(BoletoContexto&);
};

struct PaginaBoleto {
    TamanhoFonte fonte;
    int colunas;
    int linhas;
    std::optional<LinhasPorPolegada> lpp;  // unset keeps the host's
};

struct ModeloBoleto {
    const char* exportacao;
    const char* titulo;
    std::optional<PaginaBoleto> pagina;  // unset keeps the host's whole set-up
    std::span<const ItemBoleto> itens;
};

// The members by export name; null for any other name.
const ModeloBoleto* ModeloBoletoPorExportacao(const QString& exportacao);
std::span<const ModeloBoleto* const> ModelosBoleto();

// The loop: page set-up, one page per row, the title's number and mark, the print dialog.
// The marks are made in a transaction of their own (a savepoint inside the caller's) and
// kept only when the dialog is confirmed and the job delivered; a cancelled dialog or a
// refusing printer leaves every title as it was. An empty dataset prints and marks nothing.
void ImprimeBoletos(const ModeloBoleto& modelo, Dataset& titulos, TextPrinter& impressora, Session& sessao);

} // namespace praxo::pagamento

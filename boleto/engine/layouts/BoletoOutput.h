// Where a boleto's preview and printout go: one service, so that the command line and the
// tests never wait on a window. The engine's own service hands a PDF of the boleto to the
// platform shell (open or print); the printing component installs the Qt preview dialog
// and QPrinter for the screens.
#pragma once

#include "ReportModel.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace praxo::boleto {

class BoletoOutputBackend {
public:
    virtual ~BoletoOutputBackend() = default;
    // Shows the report and returns when the person closes the preview.
    virtual void Visualizar(const BoletoReport& relatorio) = 0;
    // Prints the report on its printer (Impressora; empty: the system's default).
    virtual void Imprimir(const BoletoReport& relatorio) = 0;
    // The system's printers, in the system's order.
    virtual QStringList Impressoras() = 0;
};

// Writes the report to a PDF in the temporary folder and hands it to the platform shell.
class ShellBoletoOutput : public BoletoOutputBackend {
public:
    void Visualizar(const BoletoReport& relatorio) override;
    void Imprimir(const BoletoReport& relatorio) override;
    QStringList Impressoras() override { return {}; }
};

// Records what would have been shown or printed.
class RecordingBoletoOutput : public BoletoOutputBackend {
public:
    struct Pedido {
        QString acao;  // "visualizar" or "imprimir"
        QString titulo;
        QString impressora;
        int paginas = 0;
        QString linhaDigitavel;
    };
    void Visualizar(const BoletoReport& relatorio) override { registrar(QStringLiteral("visualizar"), relatorio); }
    void Imprimir(const BoletoReport& relatorio) override { registrar(QStringLiteral("imprimir"), relatorio); }
    QStringList Impressoras() override { return impressoras; }

    QStringList impressoras;
    std::vector<Pedido> pedidos;

private:
    void registrar(const QString& acao, const BoletoReport& relatorio);
};

BoletoOutputBackend& SaidaBoleto();
// Empty restores the engine's shell service.
void SetSaidaBoleto(std::shared_ptr<BoletoOutputBackend> saida);

} // namespace praxo::boleto

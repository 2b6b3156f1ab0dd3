// The homologation check of boleto settings. While an account and collection kind are being
// homologated, every issued boleto stamps the settings in force (enciphered) as the
// account's key; once homologated, every issued boleto compares the settings in force with
// that key and writes one divergence row per changed setting. The check never refuses a
// boleto itself: the issuing reads the divergences and decides.
#pragma once

#include <QString>
#include <QStringList>

namespace praxo {
class Dataset;
class Session;
} // namespace praxo

namespace praxo::boleto {

// What the issuing adds to the title row for the key.
struct ValoresHomologacao {
    QString imprimeComprovanteEntrega;  // of the financial parameters
    QString observacaoBoleto;           // the raw observation text
    QString postoAgencia;
    QString dadosAgenciaBoleto;         // six agency values joined by "|"
    QString descontoAbatimentoBoleto;   // of the sales parameters
};

// The labels of the key's 58 positions, as written into CAMPO_ALTERADO.
const QStringList& RotulosChaveHomologacao();

// Version 1 of the key: the 58 settings' texts joined by "|" (a null is an empty text).
QString montaChaveHomologacao(const Dataset& titulo, const ValoresHomologacao& valores);

// Runs the check for the title row: stamps or compares. The divergence rows written belong
// to this session and this title; they replace the ones an earlier check of that title left.
// Answers true when the account is being homologated (the key was stamped): the caller warns
// once for the boletos it issues together.
bool validaHomologacaoBoleto(Session& session, const Dataset& titulo, const ValoresHomologacao& valores);

// True when this session's last check of the title wrote divergences.
bool existeDivergenciaHomologacao(Session& session, double sequencialTituloReceber);

} // namespace praxo::boleto

/*
 * Looks an errno value up in a fixed table of Portuguese phrases and joins the phrase found to the
 * text strerror gives for the same code. A code outside the table gets a general refusal phrase
 * instead, so the caller has a sentence to show either way.
 */
#include "OsReason.h"

#include <cerrno>
#include <cstring>

namespace praxo {
namespace {

struct Reason {
    int code;
    const char* text;
};

// The first entry with the code wins. EWOULDBLOCK equals EAGAIN on Linux, so that entry answers
// for both.
constexpr Reason kReasons[] = {
    {ENOENT, "a pasta ou o arquivo não existe"},
    {EACCES, "sem permissão de acesso; confira as permissões da pasta e do arquivo"},
    {EPERM, "a operação não é permitida a este usuário"},
    {ENOSPC, "o disco está cheio"},
    {EDQUOT, "a cota de disco do usuário acabou"},
    {EROFS, "o disco é somente leitura"},
    {ENOTDIR, "uma parte do caminho não é uma pasta"},
    {EISDIR, "o caminho é uma pasta"},
    {EEXIST, "o arquivo já existe"},
    {ENAMETOOLONG, "o nome do arquivo é longo demais"},
    {ELOOP, "o caminho passa por links simbólicos demais"},
    {EMFILE, "arquivos abertos demais neste programa"},
    {ENFILE, "arquivos abertos demais no sistema"},
    {EIO, "erro de leitura ou gravação no disco ou no dispositivo"},
    {EBUSY, "o arquivo ou dispositivo está em uso"},
    {ETXTBSY, "o arquivo está em uso"},
    {ENXIO, "o dispositivo não está disponível"},
    {ENODEV, "o dispositivo não existe"},
    {EXDEV, "as duas pastas estão em discos diferentes"},
    {EAGAIN, "o recurso está ocupado; tente de novo"},
    {EINTR, "a operação foi interrompida"},
    {EPIPE, "o outro lado fechou a comunicação"},
    {EFBIG, "o arquivo ficou grande demais"},
    {ENOMEM, "falta memória"},
};

} // namespace

QString OsReason(int code) {
    // Copied at once because strerror may reuse its buffer on a later call; its text is in the
    // locale's encoding, the table's in UTF-8.
    const QString system = QString::fromLocal8Bit(std::strerror(code));
    for (const Reason& r : kReasons)
        if (r.code == code)
            return QStringLiteral("%1 (sistema: %2)").arg(QString::fromUtf8(r.text), system);
    return QStringLiteral("o sistema recusou a operação (sistema: %1)").arg(system);
}

} // namespace praxo

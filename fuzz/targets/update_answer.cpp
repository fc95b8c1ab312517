// Update server answers: the first line is the content type, the rest the
// body; the text is decoded by the charset or the host rules, and the update
// check gives a message whatever the server wrote.
#include <cstddef>
#include <cstdint>

#include "about/update_server.h"
#include "about/version_check.h"
#include "fuzz_check.h"
#include "localisation/translator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orva;
    const QByteArray all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype nl = all.indexOf('\n');
    about::HttpAnswer answer;
    answer.answered = true;
    answer.status = 200;
    answer.contentType = nl < 0 ? QByteArray() : all.left(nl);
    answer.body = nl < 0 ? all : all.mid(nl + 1);
    const QString text = answer.text();
    const std::string utf8 = text.toStdString();
    static const localisation::Translator translator;
    const auto message = about::updateCheckMessage("1.0.0.0", utf8, translator);
    FUZZ_CHECK(!message.text.empty(), "an update check without a message");
    return 0;
}

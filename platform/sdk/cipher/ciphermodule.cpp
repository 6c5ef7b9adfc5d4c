// The cipher's module (ciphermodule.h): AES-256-GCM through Poco Crypto.

#include "sdk/cipher/ciphermodule.h"

#include <Poco/Crypto/Cipher.h>
#include <Poco/Crypto/CipherFactory.h>
#include <Poco/Crypto/CipherKey.h>
#include <Poco/Crypto/CryptoTransform.h>
#include <Poco/Exception.h>

#include <type_traits>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes toBytes(const std::string &s)
{
    return Bytes(s.begin(), s.end());
}

// The caller owns the result and puts it in a Cipher::Ptr at once. Poco reports failures by
// throwing, so the call belongs inside a try block.
Poco::Crypto::Cipher *cipherFor(const std::string &key, const std::string &nonce)
{
    const Poco::Crypto::CipherKey cipherKey("aes-256-gcm", toBytes(key), toBytes(nonce));
    return Poco::Crypto::CipherFactory::defaultFactory().createCipher(cipherKey);
}

void prepare()
{
    try {
        Poco::Crypto::Cipher::Ptr cipher(cipherFor(std::string(DaxCipherModule::kKeySize, '\0'),
                                                   std::string(DaxCipherModule::kNonceSize, '\0')));
        // Nothing is enciphered here; making the encryptor is enough to have the library set
        // itself up.
        Poco::Crypto::CryptoTransform::Ptr enc = cipher->createEncryptor();
    } catch (const Poco::Exception &) {
        // The first real use reports what fails.
    }
}

bool seal(const std::string &key, const std::string &nonce, const std::string &plain, std::string *sealed,
          std::string *error)
{
    try {
        Poco::Crypto::Cipher::Ptr cipher(cipherFor(key, nonce));
        Poco::Crypto::CryptoTransform::Ptr enc = cipher->createEncryptor();
        // GCM's output is as long as its input, so the 32 bytes are only spare room. A plain text
        // of 20 bytes gives 20 enciphered bytes, and 36 with the tag.
        std::string out(plain.size() + 32, '\0');
        auto *o = reinterpret_cast<unsigned char *>(&out[0]);
        std::streamsize n = enc->transform(reinterpret_cast<const unsigned char *>(plain.data()),
                                           std::streamsize(plain.size()), o, std::streamsize(out.size()));
        // The tag exists only after finalize, so getTag must come later.
        n += enc->finalize(o + n, std::streamsize(out.size()) - n);
        out.resize(size_t(n));
        *sealed = out + enc->getTag(DaxCipherModule::kTagSize);
        return true;
    } catch (const Poco::Exception &e) {
        if (error)
            *error = e.displayText();
        return false;
    }
}

bool open(const std::string &key, const std::string &nonce, const std::string &sealed, std::string *plain)
{
    // Without this check the unsigned subtraction below would wrap round. Exactly 16 bytes pass,
    // as a tag with an empty body.
    if (sealed.size() < size_t(DaxCipherModule::kTagSize))
        return false;
    try {
        Poco::Crypto::Cipher::Ptr cipher(cipherFor(key, nonce));
        Poco::Crypto::CryptoTransform::Ptr dec = cipher->createDecryptor();
        const size_t bodySize = sealed.size() - DaxCipherModule::kTagSize;
        // The tag must be set before finalize, which checks the text against it.
        dec->setTag(sealed.substr(bodySize));
        std::string out(bodySize + 32, '\0');
        auto *o = reinterpret_cast<unsigned char *>(&out[0]);
        std::streamsize n = dec->transform(reinterpret_cast<const unsigned char *>(sealed.data()),
                                           std::streamsize(bodySize), o, std::streamsize(out.size()));
        // Throws when the tag does not match, so *plain is written only with authenticated text
        // and otherwise stays untouched.
        n += dec->finalize(o + n, std::streamsize(out.size()) - n);
        out.resize(size_t(n));
        *plain = out;
        return true;
    } catch (const Poco::Exception &) {
        return false;
    }
}

const DaxCipherModule::Functions kFunctions{prepare, seal, open};

} // namespace

// C linkage keeps the name unmangled, so it can be looked up as kEntry, and default visibility
// exports it. The table is static: its pointers hold while the module stays loaded.
extern "C" __attribute__((visibility("default"))) const DaxCipherModule::Functions *kelvaneCipherFunctions()
{
    // The loading side casts the symbol it finds to Entry, where the compiler cannot notice a
    // differing signature.
    static_assert(std::is_same<decltype(&kelvaneCipherFunctions), DaxCipherModule::Entry>::value,
                  "the entry's type is DaxCipherModule::Entry");
    return &kFunctions;
}

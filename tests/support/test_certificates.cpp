/*
 * Drives the openssl command line to make a throwaway authority, two server certificates signed by
 * it and a self-signed one, each valid for two days. The folder member is initialised first
 * because the paths are built from it, and the authority is generated before the certificates its
 * key signs. A step that exits non-zero throws out of the constructor, and the folder then removes
 * what was made so far.
 */
#include "support/test_certificates.h"

#include <cstdlib>
#include <stdexcept>

namespace Reelplot::Testing {
namespace {

// The tool's output is discarded, so the command text in the exception is what remains to diagnose
// a failure.
void RunTool(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("certificate generation failed: " + command);
}

// -nodes leaves the keys unencrypted, so that openssl never stops to ask for a passphrase.
const std::string newKey = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";

void MakeSignedCertificate(const TempFolder& folder, const std::string& name, const std::string& alternativeNames) {
    // The request carries only the subject; the host names and the server-only use enter the
    // certificate through this file when it is signed.
    const std::string extensions = folder.Write(name + ".ext", "subjectAltName=" + alternativeNames +
                                                                   "\nbasicConstraints=CA:FALSE"
                                                                   "\nextendedKeyUsage=serverAuth\n");
    RunTool("openssl req" + newKey + " -keyout '" + folder / (name + ".key") + "' -out '" + folder / (name + ".csr") +
            "' -subj /CN=" + name);
    RunTool("openssl x509 -req -days 2 -in '" + folder / (name + ".csr") + "' -CA '" + folder / "authority.pem" +
            "' -CAkey '" + folder / "authority.key" + "' -CAcreateserial -out '" + folder / (name + ".pem") +
            "' -extfile '" + extensions + "'");
}

}  // namespace

TestCertificates::TestCertificates()
    : authority(folder / "authority.pem"), serverCertificate(folder / "server.pem"), serverKey(folder / "server.key"),
      otherHostCertificate(folder / "other.pem"), otherHostKey(folder / "other.key"),
      selfSignedCertificate(folder / "self.pem"), selfSignedKey(folder / "self.key") {
    RunTool("openssl req -x509 -days 2" + newKey + " -keyout '" + folder / "authority.key" + "' -out '" + authority +
            "' -subj '/CN=Reelplot Test Authority' -addext basicConstraints=critical,CA:TRUE"
            " -addext keyUsage=critical,keyCertSign,cRLSign");
    MakeSignedCertificate(folder, "server", "DNS:localhost,IP:127.0.0.1");
    MakeSignedCertificate(folder, "other", "DNS:other.invalid");
    RunTool("openssl req -x509 -days 2" + newKey + " -keyout '" + selfSignedKey + "' -out '" + selfSignedCertificate +
            "' -subj /CN=localhost -addext subjectAltName=DNS:localhost,IP:127.0.0.1");
}

}  // namespace Reelplot::Testing

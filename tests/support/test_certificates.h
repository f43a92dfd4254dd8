#pragma once

#include "support/temp_folder.h"

#include <string>

namespace Reelplot::Testing {

/// Certificates made for one test program with the openssl tool, all PEM files in a folder of their own.
struct TestCertificates {
    /// Generates them all; throws if the tool fails.
    TestCertificates();

    TempFolder folder;
    /// A test authority that no system trusts.
    std::string authority;
    /// For "localhost" and 127.0.0.1, signed by the test authority.
    std::string serverCertificate;
    std::string serverKey;
    /// Signed by the test authority, but for another host name.
    std::string otherHostCertificate;
    std::string otherHostKey;
    /// For "localhost" and 127.0.0.1, signed by itself.
    std::string selfSignedCertificate;
    std::string selfSignedKey;
};

}  // namespace Reelplot::Testing

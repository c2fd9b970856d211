// The public key the check carries (a 3072-bit RSA key's XML form, its UTF-8 bytes in base64)
// and the signature of the shipped CommandScript.yaml under it. The matching private key was made
// with `keygen` and is kept outside the repository; a new pair means a new key and signature
// here (`obfuscate`, then `sign`).
#include "RemoteCommandMenu.h"

namespace CommandSign {

const char* const RemoteCommandMenu::PublicKey =
    "PFJTQUtleVZhbHVlPjxNb2R1bHVzPnIvZWpFSHdTWitWa0RzL2Q3aE4zV3R6Y1NRNlpCNHJnSlRudkx3eGVEZzlDMDlDemRF"
    "OFQ4Tk9pWWNJcE8zOTZSSkp4RE5RTTU4elMxbHVwZEhXYXhtQWVUd2lrTUhaRk9OVW5PNU1aVTEzRnN0OEpiNmw3RDRuNGlt"
    "TDNCUUROOFEzd013RG1nVEoxLzZLZG0vOVpaMCtCN3QyaFV6TlJBZklHYnM0RytrRnpQNllNN1NyQUJSUFVtemZleDViSDdl"
    "ejNhQzYxUlFtZ21rNlpwcVNlb2h0RjJFV0tSYk1BRDltcXJWZ2dpMytzRTFmbDYydjVoTW45SVdGZjNJeFJTQ1JVclovSEt2"
    "OVFWRkp6YkVOVU9aNnpKWVMwM2hMbUQyaVdRamRqSEw2WXl3d0x1ekw1YXRTVFJlbzhoNnVNQ0hFMHAxeXRVT2ZjM3pxVVJs"
    "bm9oekRITXVWVGdQdjNsQkZRZm1CNTRMUFZWaFA4TXJrWHpMa0p4cW9aQkZaaFRZeTM1YTJneU1MbXplbFZ4R0lzQm94Qjc1"
    "eFRpcHVrUk4vZDFrdTU3TTNRcHk0NDhHd0dVVXF3UU9UUFhSK0FXN2pEZXREL2RLYlBsTmtzWkdjeTBtYytkNXVQaFlJNWxR"
    "K1lzN1RHMlhwVWNxV1lmZXZraU5BRzVaMTE0akFEPC9Nb2R1bHVzPjxFeHBvbmVudD5BUUFCPC9FeHBvbmVudD48L1JTQUtl"
    "eVZhbHVlPg==";

const char* const RemoteCommandMenu::ScriptSignature =
    "PqgL2xMwZAhiJs9p5vpR/vv/i/snfaQVZbQVtZpN6+Wqa8WGqwbPxbWU4tO4dgBsLDVb6e0Qy15UYFOq1xzWKKozRibW+5Nf"
    "ZrnKnFjJ+AYWdkYP5qb9vvqw514wB4VtZ5SPA3Gja75te7Vpx2Y7KBkTupOYGKC3gSENdv8+i3qSE6oNlPQafYs74k3Ps7Bq"
    "oUlnG151R4eIUjai/qVruhgGhsxX04uTvbiy8hUVYy+uQSWXr5OZfiBQjc0TIehGvT+99V8S4gFbBGfVT3B8K9jY86LBmLUX"
    "ARbpU7X5MCMMGsGQ4pHMsAZfZ3tq8r/huWBv/6p3IWqYBCALHW9CVvF4oNmffpMAUId70Anv+XodkBMhbbtmpkirqC4e2Y3w"
    "a32sshIG4EreqVFVnxapZsDAnx9Dhwx8O6CuEOrHeNz4cxdr/fR3K4EWe/6FrcXGd8c+2WO7XqNde0uVQimfGEUtylAePyWl"
    "8MQBWZl54f7kn8S5ysTRXpcszSY6szeA";

}  // namespace CommandSign

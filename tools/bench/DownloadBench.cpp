// Download benchmark: a firmware file fetched from the server into a file, as
// the update page's Download does it (FetchFirmwareFile: 1024-byte reads, a
// temporary file renamed into place), here on the main thread: a process that
// ends while its worker thread is still ending crashed now and then under Wine
// on a busy machine. Prints the byte count and the throughput, timed from the
// start of the download to its end (process start-up is not counted).
//
//     bench_download.exe <server base address> <file name> <target path>
#include <windows.h>

#include <cstdio>

#include "firmware/FirmwareServer.h"
#include "framework/File.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_download <server> <file> <target>\n");
        return 2;
    }
    ::SetEnvironmentVariableW(L"TORVIK_SERVER", argv[1]);
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    const FirmwareFileOutcome outcome = FetchFirmwareFile(FirmwareFileUrl(argv[2]), argv[3], nullptr);
    ::QueryPerformanceCounter(&end);
    if (outcome != FirmwareFileOutcome::Downloaded) {
        std::fprintf(stderr, "download failed\n");
        return 1;
    }
    CFile file;
    if (!file.Open(argv[3], CFile::modeRead)) return 1;
    const ULONGLONG bytes = file.GetLength();
    const double seconds = static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    std::printf("%llu %.1f MB/s\n", bytes, static_cast<double>(bytes) / (1024.0 * 1024.0) / seconds);
    return 0;
}

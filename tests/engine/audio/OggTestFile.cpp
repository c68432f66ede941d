/*
 * Synthesizes small Ogg Vorbis files and unique scratch directories for audio tests. Samples go
 * through libvorbis analysis into packets, the packets into an Ogg stream, and writePages moves
 * the finished pages to disk. The libraries' states build on one another, so they are set up from
 * the info outwards and cleared the opposite way.
 */
#include "OggTestFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace engine::audiotest {

namespace {

// Drains the stream's finished pages into the file. Without `flush`, a page comes out only once
// libogg considers it full; with it, a partly filled page is forced out too. No page ready counts
// as success, a short write as failure.
bool writePages(ogg_stream_state& stream, std::FILE* file, bool flush) {
    ogg_page page;
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) !=
                static_cast<std::size_t>(page.body_len)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool writeOggTone(const std::string& path, long frames, long sampleRate) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        std::fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    bool ok = true;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing ends the header pages here, because Vorbis requires the audio packets to begin on a
    // fresh page.
    ok = writePages(stream, file, true);

    constexpr long CHUNK = 1024;
    long written = 0;
    bool ended = false;
    while (ok && !ended) {
        // For 1102 frames the counts are 1024, 78 and then 0, and the zero takes the branch that
        // ends the stream.
        const long count = std::min(CHUNK, frames - written);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i) {
                // Time comes from the absolute sample index, so the sine's phase runs on unbroken
                // across chunks.
                const double t = static_cast<double>(written + i) / static_cast<double>(sampleRate);
                buffer[0][i] = static_cast<float>(0.1 * std::sin(2.0 * M_PI * 440.0 * t));
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            written += count;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                ok = ok && writePages(stream, file, false);
                // The encoder holds samples back, so the loop ends on the packet marked last, not
                // when the input runs out.
                if (packet.e_o_s != 0) {
                    ended = true;
                }
            }
        }
    }
    ok = ok && writePages(stream, file, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // fclose comes first so that the file is closed even after a failure, and its own result
    // counts because buffered bytes may reach the disk only now.
    return std::fclose(file) == 0 && ok;
}

TempDir::TempDir() {
    std::random_device device;
    std::filesystem::path dir;
    // create_directory returns false for a directory that already exists, so a name in use leads
    // to another draw; other errors throw.
    do {
        dir =
            std::filesystem::temp_directory_path() / ("miravel-audio-" + std::to_string(device()));
    } while (!std::filesystem::create_directory(dir));
    path_ = dir.string() + "/";
}

TempDir::~TempDir() {
    // With an error_code, remove_all reports failure without throwing, which must not happen in a
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace engine::audiotest

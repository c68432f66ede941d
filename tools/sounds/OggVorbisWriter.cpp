/*
 * Turns mono float samples into a complete Ogg Vorbis stream held in a string, using libvorbis for
 * the audio and libogg for the paging. Data flows from samples to analysis blocks, then to
 * packets, then to pages, which are appended to the output in order. The three header packets must
 * go out before any audio. The library states are built on one another, so they are set up in one
 * order and cleared in the reverse. The serial number is made separately from a name by hashing
 * and handed in by the caller.
 */
#include "OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace sounds {

namespace {

// VBR quality 0.4 (about 80 kbit/s at 44.1 kHz mono): transparent for short effects.
constexpr float QUALITY = 0.4f;
// Samples handed to the encoder per pass; it sets the feeding step, not the size of the Vorbis
// blocks, which the encoder picks itself.
constexpr long BLOCK = 1024;

// Header and body point into memory owned by the stream, so they are copied out before the next
// call on that stream can reuse it.
void appendPage(const ogg_page& page, std::string& out) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

uint32_t OggVorbisWriter::serialFor(const std::string& name) {
    uint32_t hash = 2166136261u;
    // Bytes are read as unsigned so that those above 127 hash alike whether or not plain char is
    // signed. The multiplication wraps modulo 2^32 by design, and an empty name gives the starting
    // value.
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

std::string OggVorbisWriter::encode(const std::vector<float>& samples, int sampleRate,
                                    uint32_t serial, const std::string& title) {
    if (samples.empty() || sampleRate <= 0) {
        return {};
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, QUALITY) != 0) {
        // Nothing but `info` exists yet, so it is all that needs clearing on this path.
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The mask drops the top bit to keep the int non-negative: 2166136261 becomes 18652613.
    // Serials that differ in that bit alone therefore end up equal.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));

    std::string out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // The headers get pages of their own, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(page, out);
    }

    size_t position = 0;
    bool ended = false;
    while (!ended) {
        // With 2500 samples the passes take 1024, 1024 and 452, and a fourth gets 0, which is what
        // closes the stream.
        long count = static_cast<long>(std::min<size_t>(BLOCK, samples.size() - position));
        if (count > 0) {
            // The encoder owns this buffer and sees what was copied once vorbis_analysis_wrote is
            // told the count. Index 0 is the single mono channel.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy(samples.begin() + static_cast<long>(position),
                      samples.begin() + static_cast<long>(position) + count, buffer[0]);
            position += static_cast<size_t>(count);
        }
        // A zero-length write marks the end of the stream.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        // The encoder looks ahead, so a pass may yield no block or several; draining here keeps
        // packets in step with the input.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page, out);
                    if (ogg_page_eos(&page)) {
                        ended = true;
                    }
                }
            }
        }
        if (count == 0) {
            // Pageout holds packets back until a page is full enough, so whatever remains is
            // forced out here. No input may follow the zero-length write, hence the loop ends
            // regardless.
            while (ogg_stream_flush(&stream, &page) != 0) {
                appendPage(page, out);
            }
            ended = true;
        }
    }

    // Reverse order of setup: the block refers to the dsp state, and that refers to `info`, which
    // goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace sounds

/*
 * Encodes a mono buffer to Ogg Vorbis with libvorbis and libogg. Samples enter the analysis in
 * chunks, come out as blocks, turn into packets and are collected into pages, which go to the file
 * in order. The three header packets come first, and an empty write marks the end, after which the
 * remaining pages are forced out.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace synth {
namespace {

/// The libvorbis and libogg states of one encoding, released in reverse order of their set-up.
struct Encoder {
    vorbis_info Info;
    vorbis_comment Comment;
    vorbis_dsp_state Dsp;
    vorbis_block Block;
    ogg_stream_state Stream;
    // Set once every state is built; tells the destructor whether Dsp, Block and Stream exist to
    // be cleared.
    bool Ready = false;

    Encoder(int sampleRate, float quality) {
        vorbis_info_init(&Info);
        vorbis_comment_init(&Comment);
        // On a refusal only Info and Comment have been initialised, so Ready has to stay false.
        if (vorbis_encode_init_vbr(&Info, 1, sampleRate, quality) != 0) return;
        vorbis_comment_add_tag(&Comment, "ENCODER", "synth");
        vorbis_analysis_init(&Dsp, &Info);
        vorbis_block_init(&Dsp, &Block);
        ogg_stream_init(&Stream, 1);
        Ready = true;
    }
    ~Encoder() {
        if (Ready) {
            ogg_stream_clear(&Stream);
            vorbis_block_clear(&Block);
            vorbis_dsp_clear(&Dsp);
        }
        vorbis_comment_clear(&Comment);
        vorbis_info_clear(&Info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

/// Encodes every block the analysis has ready and writes the pages that fill up.
void Drain(Encoder& e, std::ofstream& out) {
    ogg_packet packet;
    ogg_page page;
    // A chunk may yield several blocks or none, as the encoder holds samples back until it has
    // enough to go on.
    while (vorbis_analysis_blockout(&e.Dsp, &e.Block) == 1) {
        vorbis_analysis(&e.Block, nullptr);
        // Packets pass through the bitrate manager and are fetched by the flush below, which is
        // why vorbis_analysis is given no packet.
        vorbis_bitrate_addblock(&e.Block);
        while (vorbis_bitrate_flushpacket(&e.Dsp, &packet)) {
            ogg_stream_packetin(&e.Stream, &packet);
            // Hands out a page only when enough data has gathered; the rest waits in Stream for a
            // later packet or the final flush.
            while (ogg_stream_pageout(&e.Stream, &page))
                WritePage(out, page);
        }
    }
}

}  // namespace

bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
              float quality) {
    Encoder e(sampleRate, quality);
    if (!e.Ready) {
        std::fprintf(stderr, "synth: the Vorbis encoder refuses mono at %d Hz, quality %.2f\n", sampleRate,
                     double(quality));
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    ogg_packet header, comments, codebooks;
    // A decoder needs these three packets before any audio, in this order.
    vorbis_analysis_headerout(&e.Dsp, &e.Comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.Stream, &header);
    ogg_stream_packetin(&e.Stream, &comments);
    ogg_stream_packetin(&e.Stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.Stream, &page))  // the audio starts on a page of its own
        WritePage(out, page);

    constexpr std::size_t Chunk = 4096;
    // Feeds the encoder piece by piece, draining in between, so its buffer stays small: 10000
    // samples go in as 4096, 4096 and 1808.
    for (std::size_t done = 0; done < samples.size(); done += Chunk) {
        const std::size_t count = std::min(Chunk, samples.size() - done);
        // The library owns this memory and may move it, so it is asked for again with each chunk.
        float** buffer = vorbis_analysis_buffer(&e.Dsp, int(count));
        for (std::size_t i = 0; i < count; ++i)
            buffer[0][i] = std::clamp(samples[done + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.Dsp, int(count));
        Drain(e, out);
    }
    vorbis_analysis_wrote(&e.Dsp, 0);  // the end of the stream
    Drain(e, out);
    // The last page is usually not full, so pageout alone could leave it behind.
    while (ogg_stream_flush(&e.Stream, &page))
        WritePage(out, page);
    // The stream's failure state sticks, so a failed open or an earlier failed write still shows
    // here.
    return bool(out);
}

}  // namespace synth

package com.brintoll.toklalibrary.desktop;

import com.brintoll.toklalibrary.phone.GlThreadDriver;
import com.brintoll.toklalibrary.phone.PhoneNatives;
import com.brintoll.toklalibrary.phone.RecordingAudioOutput;
import java.io.BufferedReader;
import java.io.IOException;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

// A session recorded by quiz-desktop (--record, format in docs/desktop.md)
// played through the phone's entry points: touches, the back key, background
// and foreground go to the GlThreadDriver, and every step is one frame of the
// recorded length. With a hash writer, each frame's pixels are hashed as
// quiz-desktop --hashes does (FNV-1a of the RGBA rows), so both programs'
// frames can be compared. Typed text has no phone entry point (a phone has the
// game's own keyboard, played by touches): a session with it is refused.
public final class SessionReplay {
    public int frameWidth, frameHeight;
    public long seed, clockStart;
    private final List<String[]> entries = new ArrayList<>();

    public static SessionReplay read(Path file) throws IOException {
        SessionReplay s = new SessionReplay();
        boolean body = false;
        try (BufferedReader in = Files.newBufferedReader(file, StandardCharsets.UTF_8)) {
            String line;
            int number = 0;
            while ((line = in.readLine()) != null) {
                ++number;
                String[] w = line.trim().split("\\s+");
                if (w.length == 0 || w[0].isEmpty()) continue;
                if (!body) {
                    switch (w[0]) {
                        case "---": body = true; break;
                        case "frame": {
                            String[] size = w[1].split("x");
                            s.frameWidth = Integer.parseInt(size[0]);
                            s.frameHeight = Integer.parseInt(size[1]);
                            break;
                        }
                        case "seed": s.seed = Long.parseLong(w[1]); break;
                        case "start": s.clockStart = Long.parseLong(w[1]); break;
                        default: break;  // the magic line, options
                    }
                    continue;
                }
                switch (w[0]) {
                    case "down": case "move": case "up": case "back": case "step": case "clock":
                    case "background": case "foreground": case "sound-end":
                        s.entries.add(w);
                        break;
                    default:
                        throw new IOException(file + ":" + number + ": '" + w[0] + "' has no phone entry point");
                }
            }
        }
        if (!body || s.frameWidth <= 0 || s.frameHeight <= 0) throw new IOException(file + ": not a session");
        return s;
    }

    // Plays the session; returns the number of frames stepped.
    public long play(GlThreadDriver driver, RecordingAudioOutput audio, Writer hashes) throws IOException {
        long frames = 0;
        for (String[] w : entries) {
            switch (w[0]) {
                case "down":
                    driver.touchDown(Integer.parseInt(w[1]), Float.parseFloat(w[2]), Float.parseFloat(w[3]));
                    break;
                case "move":
                    driver.touchMove(Integer.parseInt(w[1]), Float.parseFloat(w[2]), Float.parseFloat(w[3]));
                    break;
                case "up":
                    driver.touchUp(Integer.parseInt(w[1]), Float.parseFloat(w[2]), Float.parseFloat(w[3]));
                    break;
                case "back":
                    if (w[1].equals("down")) driver.backKey();  // the phone's key is one press
                    break;
                case "background": driver.pause(); break;
                case "foreground": driver.resume(); break;
                case "sound-end": if (audio != null) audio.endQuestionSound(); break;
                case "clock": break;  // the stepped clock moves by the steps, as the recording's did
                case "step": {
                    driver.stepFrame((float) Double.parseDouble(w[1]));
                    ++frames;
                    if (hashes != null) hashes.write(frames + " " + Long.toHexString(fnv1a(PhoneNatives.nativeReadFrame())) + "\n");
                    break;
                }
                default: break;
            }
        }
        return frames;
    }

    public static long fnv1a(byte[] bytes) {
        long h = 0xcbf29ce484222325L;
        for (byte b : bytes) {
            h ^= (b & 0xff);
            h *= 0x100000001b3L;
        }
        return h;
    }
}

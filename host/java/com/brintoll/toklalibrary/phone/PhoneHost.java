package com.brintoll.toklalibrary.phone;

import com.brintoll.toklalibrary.util.CatalogueHost;
import com.brintoll.toklalibrary.util.GameThread;

// The template host with real question sounds: "host assets/sounds/<id>.ogg"
// (or "<language><country>/<id>.ogg" for a localised one) of the asset
// folder, played through GameAudio, whose output reports the end back to
// the core. Announcements go to the platform's screen reader through a
// Speech set by the application (View.announceForAccessibility on a phone).
// A phone host starts from it as from CatalogueHost.
public class PhoneHost extends CatalogueHost {
    // Speaks a text through the platform's accessibility service. Called on
    // the frame-loop thread: post to the UI thread there.
    public interface Speech {
        void announce(String text);
    }

    private final String soundFolder;
    private Speech speech;

    public PhoneHost(Settings settings, GameThread gameThread) {
        super(settings, gameThread);
        soundFolder = settings.assetRoot + "/host assets/sounds/";
    }

    @Override
    public void playLevelAudio(int id, boolean localised) {
        GameAudio.playQuestionSound(soundFolder + (localised ? language() + country() + "/" : "") + id + ".ogg");
    }

    public void setSpeech(Speech speech) { this.speech = speech; }

    @Override
    public void announce(String text) {
        super.announce(text);
        if (speech != null) speech.announce(text);
    }

    @Override
    public void stopLevelAudio() { GameAudio.stopQuestionSound(); }

    @Override
    public void pauseLevelAudio() { GameAudio.pauseQuestionSound(); }

    @Override
    public void resumeLevelAudio() { GameAudio.resumeQuestionSound(); }
}

package com.brintoll.toklalibrary.phone;

import com.brintoll.toklalibrary.util.CatalogueHost;
import com.brintoll.toklalibrary.util.GameThread;

// The template host with real question sounds: "host assets/sounds/<id>.ogg"
// (or "<language><country>/<id>.ogg" for a localised one) of the asset
// folder, played through GameAudio, whose output reports the end back to
// the core. A phone host starts from it as from CatalogueHost.
public class PhoneHost extends CatalogueHost {
    private final String soundFolder;

    public PhoneHost(Settings settings, GameThread gameThread) {
        super(settings, gameThread);
        soundFolder = settings.assetRoot + "/host assets/sounds/";
    }

    @Override
    public void playLevelAudio(int id, boolean localised) {
        GameAudio.playQuestionSound(soundFolder + (localised ? language() + country() + "/" : "") + id + ".ogg");
    }

    @Override
    public void stopLevelAudio() { GameAudio.stopQuestionSound(); }

    @Override
    public void pauseLevelAudio() { GameAudio.pauseQuestionSound(); }

    @Override
    public void resumeLevelAudio() { GameAudio.resumeQuestionSound(); }
}

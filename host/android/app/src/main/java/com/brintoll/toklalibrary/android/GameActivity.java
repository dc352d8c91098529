package com.brintoll.toklalibrary.android;

import android.app.Activity;
import android.os.Bundle;
import android.view.KeyEvent;
import com.brintoll.toklalibrary.phone.GameAudio;
import com.brintoll.toklalibrary.phone.PhoneHost;
import com.brintoll.toklalibrary.phone.PhoneNatives;
import com.brintoll.toklalibrary.util.CatalogueHost;
import com.brintoll.toklalibrary.util.MyCallbacks;

// The game's activity (landscape, see AndroidManifest.xml): one GameView, the
// host and the sound installed before the first frame, the lifecycle and the
// back key handed to the GL thread, and the game's own end closing it.
// Not compiled in this repository (no Android SDK here); see docs/phone-host.md.
public class GameActivity extends Activity {
    private GameView view;
    private SoundPoolAudioOutput audio;

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        CatalogueHost.Settings settings = new CatalogueHost.Settings();
        settings.dataFolder = getFilesDir().getAbsolutePath();
        settings.assetRoot = "/android_asset";  // the packaged assets' names, as the engine gives them
        view = new GameView(this, getAssets(), settings.dataFolder);
        PhoneHost host = new PhoneHost(settings, view.driver());
        // The game's announcements (question, options, verdict, ...) go to the
        // screen reader; the call comes on the GL thread, the view wants the UI thread.
        host.setSpeech(text -> view.post(() -> view.announceForAccessibility(text)));
        MyCallbacks.install(host, view.driver());
        audio = new SoundPoolAudioOutput(getAssets());
        GameAudio.install(audio, view.driver());
        view.setHost(host);
        PhoneNatives.setFinishListener(() -> runOnUiThread(this::finish));
        setContentView(view);
    }

    @Override
    protected void onPause() {
        view.driver().pause();  // queued before the GL thread stops
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.driver().resume();
    }

    @Override
    public void onLowMemory() {
        super.onLowMemory();
        view.driver().lowMemory();
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        view.driver().backKey();  // the game decides: close a popup, go back, or end
        return true;
    }

    @Override
    protected void onDestroy() {
        audio.release();
        super.onDestroy();
    }
}

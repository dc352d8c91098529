package com.brintoll.toklalibrary.android;

import android.content.Context;
import android.content.res.AssetManager;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;
import com.brintoll.toklalibrary.phone.GlThreadDriver;
import com.brintoll.toklalibrary.phone.PhoneHost;
import com.brintoll.toklalibrary.phone.PhoneNatives;
import java.util.Locale;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

// The game's GL view: an OpenGL ES 2 surface (RGBA 8888, depth 24, stencil 8)
// whose renderer is the GlThreadDriver, and touches passed on with their
// pointer ids, in pixels. The game starts on the GL thread with the packaged
// assets, before the first surface. Not compiled here; see docs/phone-host.md.
public class GameView extends GLSurfaceView {
    private final GlThreadDriver driver;
    private PhoneHost host;

    public GameView(Context context, AssetManager assets, String filesDir) {
        super(context);
        Locale locale = Locale.getDefault();
        driver = new GlThreadDriver(() -> {
            if (!PhoneNatives.nativeStartWithAssetManager(assets, filesDir, locale.getLanguage(), locale.getCountry()))
                return false;
            if (host != null) host.start();  // after the asset root: the host's first calls read the assets
            return true;
        }, work -> queueEvent(work));
        setEGLContextClientVersion(2);
        setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        setPreserveEGLContextOnPause(false);  // a lost context is made again from the assets
        setRenderer(new Renderer() {
            @Override public void onSurfaceCreated(GL10 gl, EGLConfig config) { driver.onSurfaceCreated(); }
            @Override public void onSurfaceChanged(GL10 gl, int width, int height) { driver.onSurfaceChanged(width, height); }
            @Override public void onDrawFrame(GL10 gl) { driver.onDrawFrame(); }
        });
    }

    public GlThreadDriver driver() { return driver; }
    void setHost(PhoneHost h) { host = h; }

    @Override
    public boolean onTouchEvent(MotionEvent e) {
        final int action = e.getActionMasked();
        final int index = e.getActionIndex();
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                driver.touchDown(e.getPointerId(index), e.getX(index), e.getY(index));
                break;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < e.getPointerCount(); i++) driver.touchMove(e.getPointerId(i), e.getX(i), e.getY(i));
                break;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                driver.touchUp(e.getPointerId(index), e.getX(index), e.getY(index));
                break;
            case MotionEvent.ACTION_CANCEL:
                for (int i = 0; i < e.getPointerCount(); i++) driver.touchCancel(e.getPointerId(i));
                break;
            default:
                return super.onTouchEvent(e);
        }
        return true;
    }
}

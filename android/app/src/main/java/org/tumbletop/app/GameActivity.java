package org.tumbletop.app;

import android.os.Bundle;
import android.util.Log;
import org.libsdl.app.SDLActivity;
import org.tumbletop.engine.TumbletopPlayer;

/**
 * The host: SDL's activity running the game's library, the store build's
 * name, and the ad methods the game calls by name through JNI. Each ad
 * method is where the store's ad SDK is called; the rewarded video answers
 * the game through TumbletopPlayer.sendMessage, from whichever thread the
 * SDK calls back on.
 */
public class GameActivity extends SDLActivity {
    private static final String TAG = "TumbletopHost";

    /** Read by the game when it starts: "MI", "VIVO" or "OPPO". */
    public static String platformName = BuildConfig.PLATFORM_NAME;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        TumbletopPlayer.currentActivity = this;
        super.onCreate(savedInstanceState);
    }

    /**
     * Loaded in this order: the C++ library both need, SDL (whose JNI_OnLoad
     * gives SDL its Java VM and attaches the threads it starts), then the game.
     */
    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "main"};
    }

    private void ad(String method) {
        Log.i(TAG, method);
    }

    public void ADShowKaiPing() { ad("ADShowKaiPing"); }
    public void ADShowBanner() { ad("ADShowBanner"); }
    public void ADShowNative() { ad("ADShowNative"); }
    public void ADShowNative_IntervalTime() { ad("ADShowNative_IntervalTime"); }
    public void ADShowNative_IntervalNumber() { ad("ADShowNative_IntervalNumber"); }
    public void ADShowChaPing() { ad("ADShowChaPing"); }
    public void ADShowQuit() { ad("ADShowQuit"); }
    public void MoreExciting() { ad("MoreExciting"); }
    public void ADShowMobileType() { ad("ADShowMobileType"); }
    public void YinSiZhengCe() { ad("YinSiZhengCe"); }
    public void OpenAD() { ad("OpenAD"); }
    public void CloseAD() { ad("CloseAD"); }
    public void SignOutOnlyAccount() { ad("SignOutOnlyAccount"); }
    public void DisableShowBanner() { ad("DisableShowBanner"); }
    public void EnableShowBanner() { ad("EnableShowBanner"); }
    public void DestroyNativeAd() { ad("DestroyNativeAd"); }

    /** The store's SDK shows the video; its callback reports the outcome. */
    public void ADShowReward(String award) {
        ad("ADShowReward " + award);
        // Until a store SDK is wired in, the video counts as not watched.
        TumbletopPlayer.sendMessage("AdEmpty", "ReceiveRewardFromAndroid", "Reward_fail");
    }
}

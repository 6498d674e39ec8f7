package org.tumbletop.app;

import android.app.Activity;
import org.tumbletop.testhost.HostLog;

/**
 * Stands in for the host's activity: the store build's name and every ad
 * method the game calls, each recording its call. A method named in
 * `failing` throws, as a broken ad SDK would.
 */
public class GameActivity extends Activity {
    public static String platformName = "MI";
    public static String failing = "";

    private void called(String method, String argument) {
        HostLog.record(argument == null ? method : method + " " + argument);
        if (failing.equals(method)) throw new IllegalStateException(method + " is broken");
    }

    public void ADShowKaiPing() { called("ADShowKaiPing", null); }
    public void ADShowBanner() { called("ADShowBanner", null); }
    public void ADShowReward(String award) { called("ADShowReward", award); }
    public void ADShowNative() { called("ADShowNative", null); }
    public void ADShowNative_IntervalTime() { called("ADShowNative_IntervalTime", null); }
    public void ADShowNative_IntervalNumber() { called("ADShowNative_IntervalNumber", null); }
    public void ADShowChaPing() { called("ADShowChaPing", null); }
    public void ADShowQuit() { called("ADShowQuit", null); }
    public void MoreExciting() { called("MoreExciting", null); }
    public void ADShowMobileType() { called("ADShowMobileType", null); }
    public void YinSiZhengCe() { called("YinSiZhengCe", null); }
    public void OpenAD() { called("OpenAD", null); }
    public void CloseAD() { called("CloseAD", null); }
    public void SignOutOnlyAccount() { called("SignOutOnlyAccount", null); }
    public void DisableShowBanner() { called("DisableShowBanner", null); }
    public void EnableShowBanner() { called("EnableShowBanner", null); }
    public void DestroyNativeAd() { called("DestroyNativeAd", null); }
}

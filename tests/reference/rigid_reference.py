#!/usr/bin/env python3
"""Second, independent implementation of the corneal model and the rigid
proposals, used to derive the expected values in
tests/engine/cornea_model_test.cpp and tests/engine/proposal_rigid_test.cpp.

Sagittas are evaluated with 40 significant digits; every other operation is
rounded to a 64-bit mantissa (the x87 extended format) and stored values to
double, as the engine does. Needs python3-mpmath; not part of the test run.

    python3 tests/reference/rigid_reference.py
"""
import mpmath
from mpmath import mpf, sqrt, sin, cos, tan, pi, floor

mpmath.mp.dps = 40
def model(e, r0, outer=30, inner=14):
    a=mpf(inner)*pi/180; b=mpf(outer)*pi/180
    y0=r0*sin(a); c0=r0*(1-cos(a)); c1=tan(a)
    y1=r0*sin(b)/sqrt(1-(e*sin(b))**2)
    c2=(1+c1**2)**mpf(1.5)/(2*r0)
    c3=(tan(b)-c1-2*c2*(y1-y0))/(3*(y1-y0)**2)
    return y0,y1,c0,c1,c2,c3
def obl(e,r0):
    d=sqrt(1-e**2*mpf('0.25')); t=r0/d; q=r0/(2*r0-t); E=sqrt(q*q-1)*2
    return min(E, mpf('1.6'))
def sag(chord,e,r0):
    chord,e,r0=mpf(chord),mpf(e),mpf(r0)
    y=chord/2
    if e>mpf('0.0001'):
        y0,y1,c0,c1,c2,c3=model(e,r0); t=max(y-y0,0)
        return c0+c1*t+c2*t**2+c3*t**3
    if e<mpf('0.0001'):
        E=obl(e,r0); y0,y1,*_=model(E,r0)
        k=E/(sqrt(y1-y0+mpf('0.01'))-mpf('0.1'))
        y=max(y,y0)
        n=int(floor((y-y0)/mpf('0.01')))+1; w=(y-y0)/n
        s_=r0-sqrt(r0**2-y0**2)
        for i in range(n):
            x=y0+(i+mpf('0.5'))*w
            s=k*(sqrt(x-y0+mpf('0.01'))-mpf('0.1')) if x>y0 else 0
            if x>y1: s+= mpf('0.02')*(x-y1)
            ra=r0**2-x**2*(1+s**2)
            s_+= w*(x/sqrt(ra) if ra>0 else 99999)
        return s_
    return r0-sqrt(r0**2-y**2)
def X(f):
    with mpmath.workprec(64): return f()
def D(v): return float(v)
def E(v):  # literal as extended
    with mpmath.workprec(64): return +mpf(v)
def msag(chord,e,r0): return D(sag(chord,e,r0))
def pint(x): return mpmath.mpf(int(x))  # trunc toward zero
def roundTo005(x): return D(X(lambda: pint(mpf(x)*20+E('0.5'))/20))
def roundTo01(x): return D(X(lambda: pint(mpf(x)*10+E('0.5'))/10))
def add(a,b): return D(X(lambda: mpf(a)+E(b)))
def walk(start, chord, e, target, over_r=True):
    cur=start
    s=msag(chord,e,cur) if over_r else msag(chord,cur,e)
    if s==target: return start
    d=-1 if s>=target else 1
    lo,hi=(4.8,11) if over_r else (0.38,0.94)
    while (target-s)*d>0 and lo<cur<hi:
        cur=D(X(lambda: mpf(cur)-d*E('0.02')))
        s=msag(chord,e,cur) if over_r else msag(chord,cur,e)
    return D(X(lambda: mpf(cur)+d*E('0.01')))
def rfs(r,c,e,T): return walk(r,c,e,T,True)
def efs(e,c,r,T): return walk(e,c,r,T,False)
def eccR(rc,rp):
    if not rp>0: return 0.0
    x=D(X(lambda: 1-(mpf(rc)/rp)**2))
    return D(X(lambda: 2*sqrt(mpf(x)))) if x>0 else D(X(lambda: -2*sqrt(-mpf(x))))
def halves(c):
    cen=[0,1,0,1]; per=[2,3,4,5]
    return [c[11+k] if c[11+k]>-10 else eccR(c[cen[k]],c[per[k]]) for k in range(4)]
def meanE(c):
    v=halves(c)
    if sum(1 for x in v if x<0)<=2: v=[0.0 if x<0 else x for x in v]
    return D(X(lambda: (mpf(v[0])+v[1]+v[2]+v[3])/4))
def clsN(e): return 2 if e< -0.25 else 1 if e<0.195 else -1 if e<0.499 else 0
def clsW(e): return 2 if e< -0.25 else 1 if e<0.199 else -1 if e<0.5001 else -2 if e<0.6499 else 0
def iris(h): return 9.2 if h<11.19 else 9.6 if h<12.201 else 10.0 if h<12.601 else 10.4
def dgdef(dg,h):
    f=9.2
    if dg< -3.9: f=iris(h)
    return f if dg< -1 else dg
def tableA(dg):
    for lim,d0 in [(10.55,9.5),(10.05,8.9),(9.55,8.4),(9.05,7.9),(8.55,7.4),(8.05,6.9),(7.55,6.4),(7.05,5.9)]:
        if dg>=lim: return d0
    return 5.4
def tableC(dg):
    for lim,d0 in [(10.55,9.5),(10.05,9.0),(9.55,8.5),(9.05,8.0),(8.55,7.5),(8.05,7.0),(7.55,6.5)]:
        if dg>=lim: return d0
    return 6.0
def toricC(c): return abs(mpf(c[0])-c[1])>0.35
def spherical(c, lens, mode, wide, fam):
    L=dict(lens)
    L['dg']=dgdef(L['dg'],c[6]); ch=add(L['dg'],'-0.6')
    L['epshh']=eh=meanE(c); cls=(clsW if wide else clsN)(eh)
    e1=0.0 if eh<0 else add(eh,'0.1')
    rm=add(D(X(lambda: (min(c[0],c[1])+2*mpf(max(c[0],c[1])))/3)),'0.05')
    T=msag(ch,e1,rm)
    adj=0.05 if 0.29<e1<0.33 else 0.0
    e1=min(max(e1,0.4),0.9); eR=roundTo01(e1)
    if mode==0:
        L['eps']=eR
        if eh< -0.20001: e1=-0.3; L['eps']=-0.3
        if fam==1: L['eps']=0.4
    out=L['r0']
    if eh<0.25 and mode==0 and fam!=1:
        out=D(X(lambda: mpf(roundTo005(rm))+adj))
        if toricC(c): out=add(out,'0.05')
        r=rfs(rm,ch,e1,T) if eh>0 else rm
        L['r0']=roundTo005(r); L['eps']=e1
    elif mode==2:
        e=efs(L['eps'],ch,L['r0'],T)
        if -0.29<=e<0: e=-0.3
        elif 0<=e<0.4: e=0.4
        L['eps']=e; out=L['r0']
    else:
        rR=rfs(rm,ch,eR,T); r=rfs(rm,ch,L['eps'],T)
        L['r0']=roundTo005(r)
        if toricC(c): L['r0']=add(L['r0'],'0.05')
        if X(lambda: (mpf(L['eps'])-eR)/2+rR+E('0.01'))<L['r0']: L['r0']=add(L['r0'],'-0.05')
        out=L['r0']
        if mode==0:
            out=roundTo005(add(rfs(rm,ch,0.4,T),'0.05'))
            if toricC(c): out=add(out,'0.05')
            if X(lambda: (mpf(L['eps'])-E('0.4'))/2+L['r0']+E('0.01'))<out: out=add(out,'-0.05')
            L['eps']=e1
    if L['eps']<0 and mode<2:
        out=add(roundTo005(D(X(lambda:(mpf(c[0])+c[1])/2))),'0.05')
        if toricC(c): out=add(out,'0.05')
        L['r0']=out
    e=L['eps']
    if e>0:
        e=D(X(lambda: pint(mpf(e)*10+E('0.5'))/10)); L['asw']=int(X(lambda: pint(mpf(e)*10+E('0.1'))))
    else:
        e=D(X(lambda: pint(mpf(e)*10-E('0.5'))/10)); L['asw']=int(X(lambda: pint(mpf(e)*10-E('0.1'))))
    L['eps']=e
    L['r0']=min(max(L['r0'],4.8),11.0); out=min(max(out,4.8),11.0)
    if fam==0: cls=0
    def zr():
        r=out
        if eh>0.56999: r=add(r,'-0.05')
        if eh>0.62999: r=add(r,'-0.05')
        L['r0']=r; L['r1']=add(r,'0.4'); L['r2']=add(r,'0.8'); L['r3']=L['r2']
        L['d0']=tableA(L['dg']); L['d1']=add(L['d0'],'0.2'); L['d2']=L['d1']
    if fam==2: zr()
    elif fam==1:
        if cls>0: L['r0']=add(out,'-0.05')
        if L['dg']>10.79: L['r0']=add(L['r0'],'0.05')
        L['r0']=max(L['r0'],4.8); L['asw']=3; L['eps']=0.3
    elif fam==-1:
        if cls>0: fam=2; zr()
        elif cls==0: fam=0
        else:
            fam=1; L['r0']=max(L['r0'],4.8)
            L['asw'],L['eps']=(3,0.3) if cls==-1 else (4,0.45)
    return L,fam
def toric(c, lens, typ, wide, fam):
    L=dict(lens)
    L['dg']=dgdef(L['dg'],c[6]); ch=add(L['dg'],'-0.6')
    eh=meanE(c); cls=(clsW if wide else clsN)(eh)
    keep=-1.0
    if typ==8: keep=D(X(lambda: mpf(L['rfl'])-L['rst'])); typ=1
    newAs= typ in (0,2,5)
    if typ in (2,5): d=0
    elif fam==2 or typ==3: d=1
    else: d=cls
    aflat=c[0]>=c[1]
    Rf,Rs=(c[0],c[1]) if aflat else (c[1],c[0])
    dR=D(X(lambda: mpf(Rf)-Rs))
    h=halves(c)
    eA=D(X(lambda:(mpf(h[0])+h[2])/2)); eB=D(X(lambda:(mpf(h[1])+h[3])/2))
    ef,es=(eA,eB) if aflat else (eB,eA)
    both=L['axisClass']==2
    Tf=msag(ch,max(ef,0.0),Rf)
    if newAs: L['eps']=roundTo01(add(ef,'-0.025'))
    if both:
        Ts=msag(ch,max(es,0.0),Rs)
        if newAs: L['eps']=roundTo01(add(es,'-0.025'))
    e=L['eps']
    if e>0.9: e=0.9
    if (-0.1<e<0.25) or d>0: e=0.4; d=1
    if 0.25<=e<0.4: e=0.4
    if e<0 and e!=-0.3 and typ!=1: e=-0.3
    if e>0 and typ==5: e=-0.3
    if e< -0.9: e=-0.9
    if typ in (2,5): d=0
    if typ==2 and e<0: e=0.4
    L['eps']=e
    alt=roundTo005(add(rfs(Rf,ch,0.4,Tf),'0.05'))
    L['rfl']=roundTo005(rfs(Rf,ch,e,Tf))
    if d==1 or d<0: L['rfl']=alt
    if both:
        altS=roundTo005(add(rfs(Rs,ch,0.4,Ts),'0.05'))
        L['rst']=roundTo005(rfs(Rs,ch,e,Ts))
        if d==1 or d<0: L['rst']=altS
    def kr(a):
        r=add(a,'-0.05')
        if L['dg']>10.79: r=add(r,'0.05')
        return r
    if fam==1:
        L['rfl']=kr(alt)
        if both: L['rst']=kr(altS)
    if L['rfl']>11: L['rfl']=11.0
    steep=lambda rfl: D(X(lambda: mpf(rfl)-pint(mpf(dR)*16+E('0.01'))/20))
    def cap():
        if X(lambda: L['rst'] > mpf(L['rfl'])-E('0.3')): L['rst']=add(L['rfl'],'-0.3')
    if not both:
        L['rst']=steep(L['rfl'])
        if X(lambda: mpf(L['rst'])-Rs)<0.2: L['rst']=roundTo005(add(Rs,'0.2'))
        if X(lambda: mpf(L['rfl'])-L['rst'])<0.35: L['rst']=add(L['rfl'],'-0.35')
        if keep>0: L['rst']=D(X(lambda: mpf(L['rfl'])-keep))
        if L['rst']<4.8: L['rst']=4.8
        cap()
        if X(lambda: mpf(L['rst'])+E('0.3'))>L['rfl']: L['rfl']=add(L['rst'],'0.3')
    else:
        L['rfl']=min(add(L['rfl'],'0.1'),11.0); cap()
    L['asw1']=int(X(lambda: mpmath.nint(mpf(e)*10)))
    z=3 if (typ==5 or L['asw1']<0) else 2 if typ==4 else 1 if typ==3 else d
    if z>0:
        L['r1fl']=add(L['rfl'],'0.4'); L['r2fl']=add(L['rfl'],'0.8'); L['r3fl']=add(L['r2fl'],'0.5')
        L['d0']=tableC(L['dg']); L['d1']=add(L['d0'],'0.1'); L['d2']=L['d1']
    if fam!=-1: return L,fam
    if z==1:
        fam=2; r=L['rfl']
        if eh>0.56999: r=add(r,'-0.05')
        if eh>0.62999: r=add(r,'-0.05')
        L['rfl']=r; L['r1fl']=add(r,'0.4'); L['r2fl']=add(r,'0.8'); L['r3fl']=L['r2fl']
        L['d0']=tableA(L['dg']); L['d1']=add(L['d0'],'0.2'); L['d2']=L['d1']
    else: fam=0
    if z in (-1,-2):
        fam=1; L['rfl']=kr(alt)
        if z==-1: L['rfl']=max(L['rfl'],4.8)
        else: L['rfl']=min(max(L['rfl'],4.8),11.0); L['rst']=steep(L['rfl'])
        if both: L['rst']=kr(altS); L['rfl']=add(L['rfl'],'0.1')
        L['asw1'],L['eps']=(3,0.3) if z==-1 else (4,0.45)
    cap()
    return L,fam


def cornea(a, b, ecc=(-11, -11, -11, -11), per=(0, 0, 0, 0), iris=12.0, axis=0):
    return [a, b, per[0], per[1], per[2], per[3], iris, -1, axis, -2, -1, ecc[0], ecc[1], ecc[2], ecc[3]]


if __name__ == "__main__":
    for chord, e, r0 in [(7, 0.5, 7.8), (7, 0, 7.8), (7, -0.5, 7.8), (10, -0.5, 7.8), (10, 0, 7.8),
                         (9, 0.6, 7.6), (2, 0.5, 7.8)]:
        print("modelSag", chord, e, r0, mpmath.nstr(sag(chord, e, r0), 17))
    print("oblateEquivalent -0.5 7.8", mpmath.nstr(obl(mpf(-0.5), mpf(7.8)), 17))
    for target in (msag(8.6, 0.5, 7.73), msag(8.6, 0.5, 7.93), 0.1, 3.0):
        print("radiusForSag 7.8 8.6 0.5", target, repr(rfs(7.8, 8.6, 0.5, target)))
    sph = {'r0': 0, 'eps': 0, 'dg': -3, 'r1': 0, 'r2': 0, 'r3': 0, 'd0': 0, 'd1': 0, 'd2': 0, 'asw': 0}
    for name, c, mode, wide, fam, over in [
            ("prolate", cornea(7.8, 7.7, (0.55, 0.6, 0.5, 0.55)), 0, False, -1, {}),
            ("low eccentricity", cornea(7.8, 7.7, (0.1, 0.1, 0.1, 0.1)), 0, False, -1, {}),
            ("0.3", cornea(7.8, 7.7, (0.3, 0.3, 0.3, 0.3)), 0, False, -1, {}),
            ("0.55 wide", cornea(7.8, 7.7, (0.55, 0.55, 0.55, 0.55)), 0, True, -1, {}),
            ("oblate", cornea(7.8, 7.7, (-0.25, -0.25, -0.25, -0.25)), 0, False, 0, {}),
            ("flat", cornea(8.6, 8.5, per=(9.0, 8.95, 9.1, 8.9)), 0, False, -1, {}),
            ("mode 2", cornea(7.8, 7.7, (0.55, 0.6, 0.5, 0.55)), 2, False, 0, {'r0': 7.65, 'eps': 0.7, 'dg': 9.6}),
            ("ZR given", cornea(7.8, 7.7, (0.65, 0.65, 0.65, 0.65)), 0, False, 2, {'dg': 9.6})]:
        lens = dict(sph)
        lens.update(over)
        print("proposeSpherical", name, spherical(c, lens, mode, wide, fam))
    tor = {k: 0.0 for k in 'rfl rst eps dg d0 d1 d2 r1fl r2fl r3fl'.split()}
    tor.update({'asw1': 0, 'axisClass': 0, 'dg': -3})
    for name, c, typ, wide, fam, over in [
            ("class 0", cornea(7.9, 7.28, (0.6, 0.5, 0.6, 0.5)), 0, False, -1, {}),
            ("class 2", cornea(7.9, 7.28, (0.6, 0.5, 0.6, 0.5)), 0, False, -1, {'axisClass': 2}),
            ("KOVA wide, little toricity", cornea(7.9, 7.75, (0.55,) * 4), 0, True, -1, {}),
            ("type 5", cornea(7.9, 7.4, (0.6, 0.5, 0.6, 0.5)), 5, False, 0, {}),
            ("toricity 0.62", cornea(7.9, 7.28, (1.2, 0.7, 1.2, 0.7)), 0, False, 0, {})]:
        lens = dict(tor)
        lens.update(over)
        print("proposeToric", name, toric(c, lens, typ, wide, fam))
